/*
 * Turns the JSON text of the web API into plain structs. Text and Int absorb the server's loose
 * typing, and the constructors and Parse functions read their fields through them. The login reply
 * also moves the clock in AppData. The reply on promoted apps is the tolerant one: it drops
 * entries that it cannot read and fits the list to the placements, so that isOpen is true only
 * when there are apps and a position for them.
 */
#include "net/web_replies.h"

#include <algorithm>

#include "base/text.h"
#include "core/debugger.h"
#include "data/app_data.h"
#include "resources/version_file.h"

namespace game {
namespace {

// The server writes numbers and texts either way: 7 or "7".
std::string Text(const JsonValue& value) {
    // Without this test a null would come out of Dump as text instead of as nothing.
    if (value.IsNull()) return "";
    return value.IsString() ? value.AsString() : value.Dump();
}

int Int(const JsonValue& value) { return text::Parse<int>(Text(value)); }

// Null leaves the numbers as they are. The new list is built aside and moved in whole, so an
// element that cannot be read throws before the old list is touched.
void ReplaceInts(const JsonValue& array, std::vector<int>& numbers) {
    if (array.IsNull()) return;
    std::vector<int> read;
    for (const JsonValue& element : array.AsArray()) read.push_back(Int(element));
    numbers = std::move(read);
}

}  // namespace

HSCGuestLoginMsg HSCGuestLoginMsg::Parse(std::string_view text) {
    constexpr std::string_view kTimeKey = "nowTs=";

    const JsonValue json = JsonValue::Parse(text);
    HSCGuestLoginMsg reply;
    reply.code = Int(json["code"]);
    if (reply.code == 0) {
        const JsonValue& data = json["data"];
        reply.user_id = Text(data["user_id"]);
        reply.token = Text(data["token"]);
        reply.server_ts = Int(data["server_ts"]);
        reply.channel_id = Int(data["channel_id"]);
        reply.channel_sub = Int(data["channel_sub"]);
    } else {
        reply.error = Text(json["error"]);
        reply.msg = Text(json["msg"]);
        // A refusal carries the server's time inside its message. For "refused,nowTs=1700" the
        // second part holds the key at position 0, and the text after its six characters gives
        // 1700.
        for (const std::string& part : text::Split(reply.msg, ',')) {
            const size_t key = part.find(kTimeKey);
            if (key != part.npos) reply.server_ts = text::Parse<int>(part.substr(key + kTimeKey.size()));
        }
    }
    AppData::UpdateServerTimeNow(reply.server_ts);
    return reply;
}

SeverInfo::SeverInfo(const JsonValue& json)
    : type(Int(json["type"])),
      id(Int(json["id"])),
      name(Text(json["name"])),
      websocket(Text(json["websocket"])),
      host(Text(json["host"])),
      port(Int(json["port"])) {}

HSCResServerListMsg HSCResServerListMsg::Parse(std::string_view text) {
    const JsonValue json = JsonValue::Parse(text);
    HSCResServerListMsg reply;
    reply.code = Int(json["code"]);
    reply.client_ver = VersionFileManager::ParseVersion(Text(json["data"]["client_ver"]));
    for (const JsonValue& server : json["data"]["server_info"].AsArray()) reply.server_list.emplace_back(server);
    return reply;
}

AdCpaInfo::AdCpaInfo(const JsonValue& json)
    : id(Int(json["id"])), appname(Text(json["appname"])), res(Text(json["res"])), url(Text(json["androidurl"])) {
    // Four fields parted by bars: "pkg|ab12|2048|a.apk" gives the package name, the MD5, the size
    // 2048 and the file name. Empty text is allowed and leaves the package fields at their
    // defaults. Fields after the fourth are ignored, and fewer than four throw the FormatError
    // that HSCResAdCpaMsg::Parse catches for each app.
    const std::string package = Text(json["android_apk_info"]);
    if (package.empty()) return;
    const std::vector<std::string> parts = text::Split(package, '|');
    if (parts.size() < 4) throw text::FormatError(fmt::format("\"{}\" has fewer than four fields", package));
    packageName = parts.at(0);
    Md5 = parts.at(1);
    size = text::Parse<int>(parts.at(2));
    apkName = parts.at(3);
}

AdPosInfo::AdPosInfo(const JsonValue& json)
    : height(Int(json["height"])), pos_y(Int(json["pos_y"])), width(Int(json["width"])) {}

void HSCResAdCpaMsg::Parse(std::string_view text) {
    constexpr size_t kPositions = 4;  // one for each number of promoted apps; the last serves for more

    const JsonValue json = JsonValue::Parse(text);
    // The object may be filled more than once: without these resets a second reply would add to
    // the first one's apps, or stay open on its account.
    list.clear();
    isOpen = false;
    if (json["list"].IsArray()) {
        // An app of another platform keeps none of its fields, and so, like any app without a download address,
        // is not listed: the strip shows only apps that can be had.
        // One that cannot be read is left out too, and the rest of the configuration stands.
        for (const JsonValue& entry : json["list"].AsArray()) {
            try {
                AdCpaInfo app = Int(entry["plattype"]) > 1 ? AdCpaInfo() : AdCpaInfo(entry);
                if (!app.url.empty()) list.push_back(std::move(app));
            } catch (const text::FormatError& error) {
                Debugger::LogError(fmt::format("a promoted app is left out: {}", error.what()));
            }
        }
    }
    if (Int(json["isOpen"]) == 1 && !list.empty()) {
        // The placement goes by the number of apps, so apps beyond the placements listed are left out.
        const JsonValue& places = json["pos"];
        const size_t placed = places.IsArray() ? places.AsArray().size() : 0;
        // With five apps and two placements, min(5, 4) = 4 exceeds 2, so the list is cut to two
        // and the second placement is used. With six apps and four placements, 4 does not exceed
        // 4: all six stay and share the fourth.
        if (std::min(list.size(), kPositions) > placed) {
            Debugger::LogError(fmt::format("{} promoted apps are left out: there are {} placements for them",
                                           list.size() - placed, placed));
            list.resize(placed);
        }
        // Tested again, since without placements the list has just been cut to nothing.
        if (!list.empty()) {
            adposinfo = AdPosInfo(places.AsArray().at(std::min(list.size(), kPositions) - 1));
            // Set last, so that a placement that cannot be read throws while the strip is still
            // closed.
            isOpen = true;
        }
    }
    isBannerOpen = Int(json["AndroidBannerisOpen"]) == 1;
    // This flag keeps its former value when the key is missing, while the one above is set anew by
    // each reply.
    if (json.Has("AndroidTopBannerisOpen")) isTopBannerOpen = Int(json["AndroidTopBannerisOpen"]) == 1;
    ReplaceInts(json["ad_vedio_percent_ary"], ad_vedio_percent_ary);
    ReplaceInts(json["ad_vedio_type_ary"], ad_vedio_type_ary);
}

}  // namespace game
