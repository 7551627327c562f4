// The services as a client meets them: over HTTPS and TCP, with the packed tables.
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <httplib.h>
#include <signal.h>

#include <filesystem>
#include <fstream>

#include "base/clock.h"
#include "base/digest.h"
#include "base/files.h"
#include "base/http_client.h"
#include "base/in_flight.h"
#include "base/json.h"
#include "base/tcp_client.h"
#include "base/text.h"
#include "net/messages/catalogue.h"
#include "net/messages/login/login.h"
#include "net/messages/prompt/prompt.h"
#include "net/messages/role/role.h"
#include "net/messages/task/task.h"
#include "replies.h"
#include "services/local_services.h"
#include "support/folders.h"

namespace services {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

const std::string kAssets = test::BuildPath("package/assets");
constexpr int64_t kNow = 1'700'049'600;

// Knows only the settings file.
class Web {
public:
    explicit Web(const std::string& home) : settings(JsonValue::Parse(files::ReadText(home + "/settings.json"))) {
        HttpClient::TrustAlso(settings["caFile"].AsString());
    }

    // The body, or the error.
    static std::string Get(const std::string& url) {
        const HttpResponse response = HttpClient().Perform({url});
        return response.error.empty() ? std::string(AsText(response.body)) : "error";
    }
    std::string Config(const std::string& key) const { return Get(Api("quellrun/appConfigData?conf_key=" + key)); }
    std::string Resource(const std::string& path) const { return Get(settings["resourceUrl"].AsString() + path); }
    JsonValue Post(const std::string& call) const {
        return JsonValue::Parse(AsText(HttpClient().Perform({Api(call), HttpForm{{"game_id", "86"}}}).body));
    }
    std::string Sign(const std::string& sorted) const {
        return "&sign=" + Md5Hex(sorted + "|" + settings["signSecret"].AsString());
    }
    JsonValue GuestLogin(const std::string& device, int64_t time = Clock::UnixSeconds()) const {
        return Post(
            fmt::format("tamso/guestLogin?game_id=86&device_id={}&channel_id=0&channel_sub=0&time={}", device, time) +
            Sign(fmt::format("channel_id=0&channel_sub=0&device_id={}&game_id=86&time={}", device, time)));
    }

    const JsonValue settings;

private:
    std::string Api(const std::string& call) const { return settings["webApiUrl"].AsString() + call; }
};

// A guest with an open connection.
class Player {
public:
    Player(const Web& web, const std::string& device)
        : token(web.GuestLogin(device)["data"]["token"].AsString()),
          checkConstant_(FromJson<int32_t>(web.settings["checkConstant"])) {
        const JsonValue list = web.Post("gameServer/userData?game_id=86&token=" + token);
        port = FromJson<uint16_t>(list["data"]["server_info"].AsArray().at(0)["port"]);
        const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
        const timeval patience{20, 0};
        setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        EXPECT_EQ(connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    }
    ~Player() { close(socket_); }

    Bytes Framed(const Message& request) {
        return frame::OfRequest(request, std::exchange(order, frame::NextOrder(order)), checkConstant_, 0).ToArray();
    }
    void Write(ByteView bytes) { send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

    // Up to that message, a prompt, or the end of the connection.
    Replies ReadUntil(int32_t id) {
        Replies replies;
        for (Bytes length(4); Read(length);) {
            Bytes bytes(ByteArray(length).readInt());
            if (!Read(bytes)) break;
            ByteArray payload(bytes);
            replies.push_back(CreateIncomingMessage(payload.readInt()));
            replies.back()->read(payload);
            if (replies.back()->getId() == id || replies.back()->getId() == SCResPromptMessage::kId) break;
        }
        return replies;
    }
    Replies Ask(const Message& request, int32_t replyId) {
        Write(Framed(request));
        return ReadUntil(replyId);
    }
    Replies LogInNew() { return Ask(CGReqUserLoginMessage(token, 8, 1, 1, "0_0", 1), 100204); }
    Replies LogInKnown() {
        const Replies list = Ask(CGReqUserLoginMessage(token, 8, 1, 1, "0_0", 1), 100201);
        return Ask(CGReqRoleLoginMessage(Find<GCResRoleListMessage>(list).roleInfos.at(0).roleId), 100204);
    }
    Replies Info() { return Ask(CSReqRoleInfoMessage(), 101202); }

    const std::string token;
    uint16_t port = 0;
    int32_t order = INT32_MAX - 1;  // as after a very long run
    bool wasHungUpOn = false;

private:
    bool Read(Bytes& bytes) {
        const ssize_t count = recv(socket_, bytes.data(), bytes.size(), MSG_WAITALL);
        wasHungUpOn = count == 0 || (count < 0 && errno == ECONNRESET);
        return count == std::ssize(bytes);
    }

    const int32_t checkConstant_;
    const int socket_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
};

class ServicesThreaded : public testing::Test {
protected:
    ServicesThreaded() { Clock::MakeVirtual(kNow); }

    test::TempFolder home;
    std::optional<LocalServices> services{LocalServices::Folders{home.Path(), kAssets}};
    const Web web{home.Path()};
};

TEST_F(ServicesThreaded, AGuestPlaysLeavesAndFindsANewDayAfterARestart) {
    {
        Player player(web, "a");
        EXPECT_THAT(Ids(player.LogInNew()), ElementsAre(100203, 100204));
        // Joined, and cut at every byte.
        Bytes frames = player.Framed(CSReqCarBuyMessage(10001, PayType::Gold, 2));
        for (const uint8_t byte : player.Framed(CSReqNewbieGuideStepDoneMessage(11))) frames.push_back(byte);
        for (const uint8_t& byte : frames) player.Write({&byte, 1});
        EXPECT_THAT(Ids(player.ReadUntil(101212)), ElementsAre(105202, 105203, 105211, 101203, 101212));
        player.Ask(CSReqCheckinMessage(101, 1), 108209);
    }
    // Back on the same port, which nothing can have taken meanwhile: the kernel lends out only ports above it.
    const std::string settings = files::ReadText(services->SettingsPath());
    const std::string url = JsonValue::Parse(settings)["webApiUrl"].AsString();
    int lentFrom = 0;
    std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> lentFrom;
    EXPECT_LT(std::stoi(url.substr(url.rfind(':') + 1)), lentFrom) << url;
    services.reset();
    Clock::Advance(24 * 60 * 60);
    services.emplace(LocalServices::Folders{home.Path(), kAssets});
    EXPECT_EQ(files::ReadText(services->SettingsPath()), settings);

    Player player(web, "a");
    EXPECT_EQ(Find<GCResHeartMessage>(player.LogInKnown()).currTs, kNow + 24 * 60 * 60);
    const Replies info = player.Info();
    EXPECT_EQ(Find<SCResCarInfoListMessage>(info).carInfoList.size(), 2);
    EXPECT_EQ(Money(Find<SCResRoleMoneyOfflineMessage>(info).moneyInfoList), 8 * 7200);
    EXPECT_EQ(Ids(player.Ask(CSReqCheckinMessage(102, 1), 108209)).back(), 108209);
    EXPECT_EQ(services->Snapshot().guideDone, 11);
}

TEST_F(ServicesThreaded, BadRequestsAreTurnedAwayAndDisturbNoOne) {
    Player bystander(web, "a");
    const int64_t foreignRole = Find<GCResRoleLoginSuccessMessage>(bystander.LogInNew()).roleId;
    Player(web, "b").LogInNew();

    Player player(web, "b");
    EXPECT_THAT(Ids(player.Info()), ElementsAre(103201));
    EXPECT_THAT(Ids(player.Ask(CGReqRoleLoginMessage(foreignRole), 100203)), ElementsAre(103201));
    EXPECT_THAT(Ids(player.Ask(CGReqUserLoginMessage("' OR 1 --", 8, 1, 1, "", 1), 100202)), ElementsAre(100202));
    player.Ask(CGReqUserLoginMessage(player.token, 8, 1, 1, "", 1), 100201);
    EXPECT_THAT(Ids(player.Ask(CGReqRoleLoginMessage(foreignRole), 100202)), ElementsAre(100202));

    struct BuyWithoutBody : MessageOf<BuyWithoutBody, 105111> {};
    struct SloganWithoutBody : MessageOf<SloganWithoutBody, 101110> {};
    player.LogInKnown();
    EXPECT_THAT(Ids(player.Ask(BuyWithoutBody(), 0)), ElementsAre(103201));
    EXPECT_THAT(Ids(player.Ask(SloganWithoutBody(), 0)), ElementsAre(103201));
    EXPECT_THAT(Ids(player.Ask(SCResRoleInfoEndMessage(), 0)), ElementsAre(103201));
    player.order += 5;
    EXPECT_THAT(player.Info(), IsEmpty());
    EXPECT_TRUE(player.wasHungUpOn);

    for (const char* length : {"7fffffff", "00010001", "ffffffff", "0000000b"}) {
        Player vandal(web, "c");
        vandal.Write(*FromHex(length));
        EXPECT_THAT(vandal.ReadUntil(0), IsEmpty());
        EXPECT_TRUE(vandal.wasHungUpOn) << length;
    }
    EXPECT_THAT(Ids(bystander.Ask(CGReqHeartMessage(), 100204)), ElementsAre(105203, 100204));
}

TEST_F(ServicesThreaded, ASecondLoginEndsTheFirstConnection) {
    Player first(web, "a"), second(web, "a");
    first.LogInNew();
    second.LogInKnown();
    EXPECT_THAT(Ids(first.ReadUntil(0)), ElementsAre(100205));
    EXPECT_TRUE(first.wasHungUpOn);
    EXPECT_EQ(Ids(second.Info()).back(), 101202);
}

TEST_F(ServicesThreaded, TheWebApiChecksSignatureTimeAndToken) {
    const JsonValue login = web.GuestLogin("a%20b")["data"];
    EXPECT_EQ(login["server_ts"].AsInt(), kNow);
    EXPECT_EQ(web.GuestLogin("a%20b")["data"]["user_id"], login["user_id"]);
    for (const std::string& file : files::List(home.Path())) {
        EXPECT_FALSE(text::Contains(files::ReadText(home / file), login["token"].AsString())) << file;
    }
    EXPECT_EQ(std::filesystem::status(services->SettingsPath()).permissions(), std::filesystem::perms{0600});

    const JsonValue late = web.GuestLogin("a", kNow - 3600);
    EXPECT_EQ(late["error"].AsString(), "CHECK_TIME_ERROR");
    EXPECT_THAT(late["msg"].AsString(), testing::EndsWith(",nowTs=1700049600"));
    EXPECT_EQ(web.Post("gameServer/userData?game_id=86&token=guess")["error"].AsString(), "TOKEN_ERROR");

    const std::string report = "da_action=1&da_position=2&da_type=8&game_id=86&time=1700049600&user_id=1";
    for (const std::string& forged : {report, report + web.Sign(report + "0"), report + "&more=1" + web.Sign(report)}) {
        EXPECT_EQ(web.Post("log/collectorDa?" + forged)["error"].AsString(), "CHECK_SIGN_ERROR");
    }
    EXPECT_EQ(web.Post("log/collectorDa?" + report + web.Sign(report))["code"].AsInt(), 0);
    EXPECT_EQ(JsonValue::Parse(files::ReadText(home / "reports.jsonl"))["da_position"].AsInt(), 2);
}

TEST_F(ServicesThreaded, ConfigurationTextsCanBeEditedAndPromotedAppsMatchTheirListing) {
    const std::string version = text::Split(files::ReadText(kAssets + "/files.txt"), '\n').front();
    EXPECT_EQ(web.Config("url_android_md5_files"), "0|0|" + version + "\n");
    files::Replace(home / "version.txt", "0|0|9.9.9");
    EXPECT_EQ(web.Config("url_android_md5_files"), "0|0|9.9.9");
    EXPECT_EQ(web.Config("../secrets.json"), "error");

    const JsonValue app = JsonValue::Parse(web.Config("url_adcpa_net2"))["list"].AsArray().at(4);
    const std::vector<std::string> listing = text::Split(app["android_apk_info"].AsString(), '|');
    const std::string package = Web::Get(app["androidurl"].AsString());
    EXPECT_TRUE(package.starts_with("package=" + listing.at(0) + "\n"));
    EXPECT_EQ(text::Upper(Md5Hex(package)), listing.at(1));
    EXPECT_EQ(std::to_string(package.size()), listing.at(2));
    EXPECT_TRUE(web.Resource("QuellRun_AdCpa/AdCpaIcon/" + app["res"].AsString()).starts_with("\x89PNG"));
}

TEST_F(ServicesThreaded, TheResourceServerStaysInItsFolder) {
    files::Replace(home / "served/sound/a.ab", "update");
    files::Replace(home / "served-not/b", "private");
    std::filesystem::create_symlink(home / "served-not/b", home / "served/link");
    services.reset();
    services.emplace(LocalServices::Folders{home.Path(), home / "served", kAssets});

    const std::string updates = "Android_QuellRunResPublic/";
    EXPECT_EQ(web.Resource(updates + "sound/a.ab?v=1.0.1"), "update");
    for (const std::string& path :
         {std::string("%2e%2e/secrets.json"), std::string("sound/..%2f..%2fkey.pem"), home / "key.pem",
          std::string("link"), std::string("sound"), std::string("sound/a.ab%00")}) {
        EXPECT_EQ(web.Resource(updates + path), "error") << path;
    }
}

TEST_F(ServicesThreaded, WebRequestsWhoseCostHasNoBoundAreTurnedAway) {
    const std::string url = web.settings["resourceUrl"].AsString();
    httplib::Client client(url.substr(0, url.find("/resources/")));
    client.set_ca_cert_path(web.settings["caFile"].AsString());
    // The connection may be reset before the refusal of an unread body is seen.
    const auto status = [](const httplib::Result& result) { return result ? result->status : 400; };
    EXPECT_EQ(status(client.Get("/resources/files.txt", {{"Range", "bytes=1-"}})), 206);
    EXPECT_EQ(status(client.Get("/resources/files.txt", {{"Range", "bytes=0-,0-"}})), 400);

    const auto chunks = [](size_t, httplib::DataSink& sink) { return sink.write("x", 1), sink.done(), true; };
    EXPECT_EQ(status(client.Post("/api/v1/gameServer/userData", chunks, "text/plain")), 400);
}

TEST_F(ServicesThreaded, AHomeInUseOrAMissingPackageIsOneClearError) {
    const test::TempFolder other;
    EXPECT_THAT(
        [&] {
            LocalServices({home.Path(), kAssets});
        },
        testing::ThrowsMessage<FileError>(HasSubstr("already running")));
    EXPECT_THAT(
        [&] {
            LocalServices({other.Path(), other.Path()});
        },
        testing::ThrowsMessage<FileError>(HasSubstr("cfg/data.ab")));
}

TEST_F(ServicesThreaded, TestsCanPrepareEditAndRefuse) {
    services->PrepareNewRoles([](Role& role) { role.AddCar(2, 5); });
    Player player(web, "a");
    player.LogInNew();
    Clock::Advance(10);
    EXPECT_EQ(services->Snapshot().gold, 600 + 10 * 13);

    services->EditRole([](Role& role) { role.crystals = 7; });
    EXPECT_EQ(Find<SCResRoleResourceChangeMessage>(player.ReadUntil(101204)).resList.at(0).value, 7);

    services->RefuseNext();
    EXPECT_EQ(Ids(player.Ask(CGReqHeartMessage(), 100204)).back(), 100204);
    EXPECT_THAT(Ids(player.Info()), ElementsAre(103201));
    EXPECT_THAT(services->TakeRequestIds(), ElementsAre(100101, 100103, 101101));
}

TEST_F(ServicesThreaded, AFrameOnTheVirtualClockCanWaitForRepliesAndHangUps) {
    Player guest(web, "a");
    std::atomic<size_t> received = 0;
    std::atomic<bool> ended = false;
    TcpClient client(
        "127.0.0.1", guest.port, AddressFamily::IPv4, 8,
        {[] {}, [&](ByteView bytes) { received += bytes.size(); }, [](auto) {}, [&](auto, auto) { ended = true; }});
    const auto settled = [&] {
        services->Pump();
        EXPECT_TRUE(InFlight::Wait(20));
        return received.exchange(0);
    };
    settled();
    client.Write(guest.Framed(CGReqUserLoginMessage(guest.token, 8, 1, 1, "", 1)));
    EXPECT_EQ(settled(), 16 + 19);

    services->DelayReplies(2);
    client.Write(guest.Framed(CSReqSetSloganMessage("hi")));
    settled();
    Clock::Advance(1.9);
    EXPECT_EQ(settled(), 0);
    Clock::Advance(0.2);
    EXPECT_EQ(settled(), 14);

    services->DropConnections();
    settled();
    EXPECT_TRUE(ended);
}

// quellrun-services, from the line that says it listens until it is killed.
class Program {
public:
    explicit Program(const std::string& home)
        : output_(popen(
              fmt::format("echo $$; exec '{}' --home '{}'", test::BuildPath("bin/quellrun-services"), home).c_str(),
              "r")) {
        char word[16];
        EXPECT_EQ(fscanf(output_, "%d %15s", &process_, word), 2);
    }
    ~Program() {
        if (process_ > 0) kill(process_, SIGKILL);
        pclose(output_);
    }

private:
    FILE* output_;
    pid_t process_ = 0;
};

TEST(ServicesProgram, EveryAcknowledgedChangeSurvivesAKill) {
    Clock::MakeVirtual(time(nullptr));  // logins are signed with this time, and the program has the real one
    const test::TempFolder home;
    int acknowledged = 0;
    for (int round = 0; round < 5; ++round) {
        const Program program(home.Path());
        Player player(Web(home.Path()), "a");
        round == 0 ? player.LogInNew() : player.LogInKnown();
        const std::string slogan = Find<SCResRoleInfoMessage>(player.Info()).slogan;
        ASSERT_GE(text::TryParse<int>(slogan).value_or(0), acknowledged);

        // The kill comes while the server is still working through these.
        for (int i = 1; i <= 500; ++i)
            player.Write(player.Framed(CSReqSetSloganMessage(std::to_string(1000 * round + i))));
        for (int i = 0; i <= 7 * round; ++i)
            acknowledged = std::stoi(Find<SCResSetSloganMessage>(player.ReadUntil(101210)).slogan);
    }
}

}  // namespace
}  // namespace services
