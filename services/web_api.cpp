/*
 * Answers web API requests: Answer parses the query string, picks a handler by method and path,
 * and turns its result, or the Failure it throws, into a JSON reply. Guest login and the report
 * must carry a signature over their parameters, while the server list asks for a token that a
 * login filed in the store. The configuration texts skip the JSON envelope and come straight from
 * files in the home, with their placeholders filled in.
 */
#include "services/web_api.h"

#include <openssl/crypto.h>

#include <map>

#include "base/clock.h"
#include "base/digest.h"
#include "base/files.h"
#include "base/text.h"
#include "services/promoted_apps.h"

namespace services {
namespace {

using Object = JsonValue::Object;

constexpr int64_t kGameId = 86;
// In seconds, to either side: at 1000 the times 700 to 1300 are accepted.
constexpr int64_t kLargestClockSkew = 300;
constexpr size_t kLongestDeviceId = 128;
constexpr size_t kTokenDigits = 48;
constexpr const char* kVersionFile = "/version.txt";
constexpr const char* kAdsFile = "/ads.json";

// Sent with status 200, since the client reads the word from the reply.
struct Failure {
    std::string error;
    std::string message;
};

JsonValue Success(JsonValue data) { return Object{{"code", 0}, {"data", std::move(data)}}; }

}  // namespace

// A POST repeats its query as a form; only the query is signed, so only the query is read.
class WebApi::Query {
public:
    // Splits at the first equals sign, so "a=b=c" gives the value "b=c", "a=" an empty one, and a
    // bare "a" is refused. Values are kept percent-encoded, because the signature is computed over
    // them in that form.
    explicit Query(std::string_view query) {
        for (const std::string& parameter : text::Split(query, '&', text::Empties::Drop)) {
            const size_t mark = parameter.find('=');
            if (mark == std::string::npos ||
                !encoded_.emplace(parameter.substr(0, mark), parameter.substr(mark + 1)).second) {
                throw Failure{"PARAM_ERROR", "a parameter is malformed or repeated"};
            }
        }
    }

    // A missing key reads the same as an empty value.
    std::string Text(const std::string& key) const {
        const auto found = encoded_.find(key);
        return found == encoded_.end() ? "" : text::PercentDecode(found->second);
    }

    int64_t Number(const std::string& key) const {
        if (const auto number = text::TryParse<int64_t>(Text(key))) return *number;
        throw Failure{"PARAM_ERROR", key + " must be a number"};
    }

    void CheckGame() const {
        if (Number("game_id") != kGameId) throw Failure{"PARAM_ERROR", "there is no such game"};
    }

    // The signature is the MD5 of the other parameters in key order, and the secret. It ages with its `time`.
    void CheckSigned(const std::string& secret) const {
        // The map already iterates in key order. For "b=2&a=1&sign=x" and the secret S, the digest
        // is taken over "a=1&b=2|S".
        std::vector<std::string> parameters;
        for (const auto& [key, value] : encoded_) {
            if (key != "sign") parameters.push_back(key + "=" + value);
        }
        const std::string expected = Md5Hex(text::Join(parameters, "&") + "|" + secret);
        const std::string given = Text("sign");
        // The lengths must agree first, since CRYPTO_memcmp reads the same number of bytes from
        // both. Its duration does not depend on where the texts differ.
        if (given.size() != expected.size() || CRYPTO_memcmp(given.data(), expected.data(), given.size()) != 0) {
            throw Failure{"CHECK_SIGN_ERROR", "the signature is wrong"};
        }
        // This comes after the signature check, which covers `time`, so a changed time is reported
        // as a wrong signature.
        const int64_t now = Clock::UnixSeconds();
        if (const int64_t time = Number("time"); time < now - kLargestClockSkew || time > now + kLargestClockSkew) {
            throw Failure{"CHECK_TIME_ERROR", fmt::format("time={},nowTs={}", time, now)};
        }
        CheckGame();
    }

private:
    std::map<std::string, std::string> encoded_;
};

WebApi::WebApi(Site site, Store& store) : site_(std::move(site)), store_(store) {
    // No newer app package is on offer, so its digest and size are 0.
    if (!files::IsFile(site_.home + kVersionFile)) files::Replace(site_.home + kVersionFile, "0|0|${version}\n");
    if (!files::IsFile(site_.home + kAdsFile)) files::Replace(site_.home + kAdsFile, DefaultAdConfiguration().Dump(2));
}

// The query is parsed before the path is looked at, so a malformed one gets PARAM_ERROR even on an
// unknown path. An unknown call leaves the reply null and becomes NotFound. Exceptions other than
// Failure, such as those of the store, pass through to the caller.
WebReply WebApi::Answer(const WebRequest& request) {
    JsonValue reply;
    try {
        const Query query(request.query);
        const std::string call = (request.isPost ? "POST " : "GET ") + request.path;
        if (call == "GET quellrun/appConfigData") return Configuration(query.Text("conf_key"));
        if (call == "POST tamso/guestLogin") reply = GuestLogin(query);
        if (call == "POST gameServer/userData") reply = ServerList(query);
        if (call == "POST log/collectorDa") reply = Report(query);
    } catch (const Failure& failure) {
        reply = Object{{"code", 1}, {"error", failure.error}, {"msg", failure.message}};
    }
    return reply.IsNull() ? WebReply::NotFound() : WebReply{200, reply.Dump(), "application/json"};
}

JsonValue WebApi::GuestLogin(const Query& query) {
    query.CheckSigned(site_.signSecret);
    const std::string device = query.Text("device_id");
    if (device.empty() || device.size() > kLongestDeviceId) throw Failure{"PARAM_ERROR", "device_id is not valid"};
    // Read before the store is touched, so that a malformed channel leaves no user or token
    // behind.
    const int64_t channel = query.Number("channel_id"), subChannel = query.Number("channel_sub");

    const int64_t now = Clock::UnixSeconds();
    const std::string token = RandomHex(kTokenDigits);
    const int64_t user = store_.LogInGuest(device, token, now);
    return Success(Object{{"user_id", std::to_string(user)},
                          {"token", token},
                          {"server_ts", now},
                          {"channel_id", channel},
                          {"channel_sub", subChannel}});
}

// A package older than `client_ver` picks the server of type 1, any other that of type 4. Here they are one.
JsonValue WebApi::ServerList(const Query& query) {
    query.CheckGame();
    // No signature is checked for this call; a token that has not expired is what admits it.
    if (!store_.UserOf(query.Text("token"), Clock::UnixSeconds())) throw Failure{"TOKEN_ERROR", "log in again"};
    const auto server = [&](int type, int id, const char* name) -> JsonValue {
        return Object{{"type", type},          {"id", id}, {"name", name}, {"websocket", ""}, {"host", "127.0.0.1"},
                      {"port", site_.gamePort}};
    };
    return Success(Object{{"client_ver", site_.version},
                          {"server_info", JsonValue::Array{server(1, 1, "本地一区"), server(4, 2, "本地二区")}}});
}

// Only numbers are written down, so a report cannot forge a line.
JsonValue WebApi::Report(const Query& query) {
    query.CheckSigned(site_.signSecret);
    // All five numbers are parsed before the file is opened, so a report with one bad field writes
    // nothing.
    Object report;
    for (const char* key : {"time", "user_id", "da_type", "da_position", "da_action"}) {
        report.emplace_back(key, query.Number(key));
    }
    // Requests may arrive on several threads; the lock keeps their appends from running at the
    // same time.
    const std::scoped_lock lock(reportsMutex_);
    files::Append(site_.home + "/reports.jsonl", JsonValue(report).Dump() + "\n");
    return Success(Object());
}

WebReply WebApi::Configuration(const std::string& key) const {
    // The key selects one of two fixed names and never becomes part of a path.
    const char* file = key == "url_android_md5_files" ? kVersionFile : key == "url_adcpa_net2" ? kAdsFile : nullptr;
    if (!file) return WebReply::NotFound();
    // With version 1.2, the default text "0|0|${version}" is sent as "0|0|1.2".
    const std::string content = text::ReplaceAll(files::ReadText(site_.home + file), "${version}", site_.version);
    return {200, text::ReplaceAll(content, "${resourceUrl}", site_.resourceUrl)};
}

}  // namespace services
