// The login and loading pages, against the real services and against servers that misbehave.
#include <thread>

#include "base/files.h"
#include "base/text.h"
#include "core/event_manager.h"
#include "core/settings.h"
#include "core/utils.h"
#include "data/app_data.h"
#include "device/phone.h"
#include "engine/application.h"
#include "pilot/journey.h"
#include "resources/dependency_file.h"
#include "support/tcp_peer.h"
#include "support/web_server.h"
#include "ui/ui_manager.h"

namespace test {
namespace {

using namespace game;
using testing::ElementsAre;
using testing::HasSubstr;

// Request paths as the web server sees them; webApiUrl already holds the /api/v1/ part. A request
// may carry a query after them, which is why GuestLogins compares by prefix.
const std::string kGuestLogin = "/api/v1/tamso/guestLogin", kServerList = "/api/v1/gameServer/userData";

// Launch starts the game against its own services, and the inherited pilot steps it. `web` and
// `peer` stay idle until PlayTheServers points the game at them.
class Login : public Journey {
protected:
    // From now on the web API is `web`, which accepts everyone and sends them to `peer`.
    void PlayTheServers(const std::string& clientVersion = "1.0.0") {
        Settings settings = Settings::Current();
        settings.webApiUrl = web.Url("/api/v1/");
        Settings::SetCurrent(settings);
        // The token holds an ampersand on purpose: it has to be escaped in the query of the next
        // web call and arrive plain as the user name at the game server.
        web.Serve(
            kGuestLogin,
            {R"({"code":0,"data":{"user_id":7,"token":"a&b","server_ts":1767582000,"channel_id":0,"channel_sub":0}})"});
        // Both entries share one port, so the game's choice shows only in the serverId it sends:
        // 40 for version 1.0.0 and 10 for 1.0.1, as EachRefusalOfTheGameServerIsShown expects.
        // Doubled braces are fmt's escape for single ones.
        web.Serve(kServerList, {fmt::format(R"({{"code":0,"data":{{"client_ver":"{1}","server_info":[
            {{"type":4,"id":40,"host":"127.0.0.1","port":{0}}}, {{"type":1,"id":10,"host":"127.0.0.1","port":{0}}}]}}}})",
                                            peer.Port(), clientVersion)});
    }

    // Answers the next request, and gives it without its header. The reply leaves while the request still counts as
    // in flight, so that the game's clock waits for it.
    template <class Request>
    Request Answer(const Message& reply) {
        // The prefix counts the bytes that follow it, the request header among them. Taking
        // exactly that many leaves the stream at the next prefix, so that calls can follow one
        // another on a connection.
        const int32_t length = ByteArray(peer.Receive(frame::kLengthSize)).readInt();
        peer.Send(frame::OfReply(reply).ToArray());
        ByteArray body(peer.Receive(length), frame::RequestHeader::kSize);
        Request request;
        request.read(body);
        return request;
    }

    // Plays on until the page has given up, and says how: by the popup's title or by a toast.
    std::string Outcome() {
        // A popup or toast alone does not end the wait. Input has to be unlocked as well, or the
        // tap of a following TryAgain could be lost.
        const auto over = [&] { return !pilot->Locked() && (pilot->IsOpen("NetFailedView") || pilot->Toast() != ""); };
        EXPECT_TRUE(pilot->StepUntil(over, 60));
        EXPECT_FALSE(pilot->Sees("long_Sprite"));
        return pilot->IsOpen("NetFailedView") ? pilot->Text("NetFailedView/@_lbl_title") : pilot->Toast();
    }

    // With the popup's button, or else with the page's own.
    void TryAgain() {
        // An old toast has to be gone first, or the next Outcome would take it for the result of
        // the new try. The wait for the popup to close below has the same reason.
        pilot->StepUntil([&] { return pilot->Toast().empty(); });
        if (!pilot->IsOpen("NetFailedView")) return pilot->Tap("btn_enter");
        pilot->Tap("btn_retry");
        pilot->StepUntil([&] { return !pilot->IsOpen("NetFailedView"); });
    }

    // The test of the web API's failures ends by comparing AppData::UserName() with the md5 of
    // this very name, so the two must change together.
    void TypeAName() {
        pilot->Tap("@_input_UserName");
        pilot->Type("小明");
        pilot->Step();
    }

    // What the loading page shows, from its opening to its closing.
    std::vector<std::string> WatchLoading() {
        EXPECT_TRUE(pilot->StepUntil([&] { return pilot->IsOpen("LoadingView"); }, 60));
        std::vector<std::string> shown;
        // The page counts as closed once its label can no longer be found.
        EXPECT_TRUE(pilot->StepUntil([&] {
            const auto label = pilot->TryFind("@_lbl_jindu");
            // Only changes are recorded: frames showing 0%, 0%, 1% give {0%, 1%}. A skipped
            // percentage or a step backwards therefore shows up in the comparison with ZeroTo99.
            if (label && (shown.empty() || shown.back() != label->text)) shown.push_back(*label->text);
            return !label;
        }));
        return shown;
    }

    // One hundred entries, 0% to 99%. The page is expected to close without showing 100%.
    static std::vector<std::string> ZeroTo99() {
        std::vector<std::string> all;
        for (int percent = 0; percent < 100; ++percent) all.push_back(fmt::format("{}%", percent));
        return all;
    }

    size_t GuestLogins() const {
        return std::ranges::count_if(web.Requests(),
                                     [](const auto& call) { return call.target.starts_with(kGuestLogin); });
    }

    WebServer web;
    TcpPeer peer;
};

TEST_F(Login, RunsByItselfAndKeepsTheHeartbeat) {
    Launch();
    int loadEnds = 0;
    // Has to be in place before WatchLoading steps the game, since the event comes during those
    // steps.
    EventManager::AddListener(EventConst::EVENT_LOADEND, [&] { ++loadEnds; });
    EXPECT_EQ(WatchLoading(), ZeroTo99());
    EXPECT_EQ(loadEnds, 1);
    EXPECT_EQ(AppData::roleInfo->roleId, pilot->Services().Snapshot().id);
    // Nobody typed a name, so the login that runs by itself uses the hash of the device's id.
    EXPECT_EQ(AppData::UserName(), Utils::md5(Utils::GetString("deviceUniqueId")));

    // Empties the record, so that only the requests of the coming 60 seconds are counted. Three
    // heartbeats in that time make one about every 20 seconds.
    pilot->Services().TakeRequestIds();
    pilot->StepSeconds(60);
    EXPECT_EQ(std::ranges::count(pilot->Services().TakeRequestIds(), CGReqHeartMessage::kId), 3);
}

TEST_F(Login, WithoutANetworkThePopupComesBackUntilThereIsOne) {
    // Set ahead of Launch, because the first login starts without a tap.
    Application::reachability = Reachability::NotReachable;
    Launch();
    EXPECT_EQ(Outcome(), "网络断开");
    TryAgain();
    // TryAgain has seen the first popup close, so this title can only come from a new one.
    EXPECT_EQ(Outcome(), "网络断开");
    Application::reachability = Reachability::MobileData;
    TryAgain();
    EXPECT_EQ(WatchLoading().back(), "99%");
}

TEST_F(Login, EachFailureOfTheWebApiIsShownAndCanBeRetried) {
    const struct {
        std::string call;
        WebServer::Answer answer;
        const char* outcome;
        // Guest login calls that one try makes. The answer about a wrong time makes the game call
        // again by itself, four calls in all; the other failures end the try after one.
        size_t guestLogins = 1;
    } failures[] = {
        {kGuestLogin, {"", 500}, "网络断开"},
        {kGuestLogin, {"ERROR_TIME_OUT"}, "网络连接超时"},  // what a call that takes too long comes to
        {kGuestLogin, {"<html>"}, "网络断开"},
        {kGuestLogin, {R"({"code":1,"error":"USER_BANNED"})"}, "USER_BANNED"},
        {kGuestLogin, {R"({"code":1,"error":"CHECK_TIME_ERROR","msg":"nowTs=1767582000"})"}, "CHECK_TIME_ERROR", 4},
        {kServerList, {"", 404}, "网络断开"},
        {kServerList, {R"({"code":1})"}, "网络断开"},
        {kServerList, {R"({"code":0,"data":{"server_info":[{"type":1,"id":1,"port":1}]}})"}, "没有找到服务器"},
        {kServerList,
         {R"({"code":0,"data":{"server_info":[{"type":4,"id":1,"host":"127.0.0.1","port":1}]}})"},
         "网络断开"},
    };
    Launch();
    // Kept before PlayTheServers changes the address, so that the last try can go back to the real
    // services.
    const Settings real = Settings::Current();
    PlayTheServers();
    web.Serve(kGuestLogin, {R"({"code":1,"error":"CLOSED"})"});
    EXPECT_EQ(Outcome(), "CLOSED");
    TryAgain();
    // The first login needed no name, but a retry from the page does, and the field is still
    // empty.
    EXPECT_EQ(Outcome(), "用户名不能为空!");
    TypeAName();

    for (const auto& [call, answer, outcome, guestLogins] : failures) {
        SCOPED_TRACE(call + " " + answer.body);
        // Puts both good answers back, so that only the call of this row fails. It has to come
        // before the row's own answer, which it would otherwise overwrite.
        PlayTheServers();
        web.Serve(call, answer);
        const size_t before = GuestLogins();
        TryAgain();
        EXPECT_EQ(Outcome(), outcome);
        // A further second gives a surplus call time to arrive before the calls are counted.
        pilot->StepSeconds(1);
        EXPECT_EQ(GuestLogins() - before, guestLogins);
    }
    // The last row gets as far as the server list, so that is the last web request, with a&b
    // escaped as a%26b.
    EXPECT_THAT(web.Requests().back().target, HasSubstr("?game_id=86&token=a%26b"));

    Settings::SetCurrent(real);
    TryAgain();
    EXPECT_EQ(WatchLoading().back(), "99%");
    // None of the failed tries may have reached the real game server with a login; only the last
    // one does.
    EXPECT_EQ(std::ranges::count(pilot->Services().TakeRequestIds(), CGReqUserLoginMessage::kId), 1);
    EXPECT_EQ(AppData::UserName(), Utils::md5("小明"));
}

TEST_F(Login, EachRefusalOfTheGameServerIsShown) {
    CGReqUserLoginMessage user;
    CGReqRoleLoginMessage role;
    // Plays one login against scripted replies and gives its outcome. `user` and `role` then hold
    // what the game sent.
    const auto attempt = [&](const Message& reply, const Message* replyToRole = nullptr) {
        // The replies need a thread of their own, as this one steps the game. The jthread joins
        // when the lambda returns, so the requests are fully written before the caller reads them.
        const std::jthread server([&] {
            peer.Accept();
            user = Answer<CGReqUserLoginMessage>(reply);
            if (replyToRole) role = Answer<CGReqRoleLoginMessage>(*replyToRole);
        });
        // On the first attempt the login page is not open yet and the game logs in by itself;
        // later ones need a tap.
        if (pilot->IsOpen("LoginView")) TryAgain();
        return Outcome();
    };
    Launch();
    PlayTheServers();
    EXPECT_EQ(attempt(GCResLoginFailedMessage(3)), "ResLoginFailed:<ONLINE_ROLE_OVER_MAX>");
    EXPECT_EQ(user.userName, "a&b");
    EXPECT_EQ(user.serverId, 40);
    // Without a name the retries would end at the toast about an empty one and never reach the
    // peer.
    TypeAName();

    PlayTheServers("1.0.1");
    GCResRoleListMessage roles;
    // The list has no role in it, so there is none to log in with and only one request is
    // answered.
    EXPECT_EQ(attempt(roles), "网络断开");
    EXPECT_EQ(user.serverId, 10);

    // Of two roles the first is taken, as the roleId below shows. Code 200 has no name and is
    // shown as a number, where code 3 above was shown by name.
    roles.roleInfos = {{11, "first", 1, 0}, {22, "second", 1, 0}};
    const GCResLoginFailedMessage nameless(200);
    EXPECT_EQ(attempt(roles, &nameless), "ResLoginFailed:<200>");
    EXPECT_EQ(role.roleId, 11);
}

TEST_F(Login, ALostConnectionLeadsBackInWhereverItStrikes) {
    Launch();
    // Frames from the opening of the loading page to the loss. After each loss the game logs in
    // again by itself, which opens the loading page for the next round.
    for (const int frames : {0, 2, 30, 51, 99, 300}) {
        SCOPED_TRACE(frames);
        ASSERT_TRUE(pilot->StepUntil([&] { return pilot->IsOpen("LoadingView"); }, 60));
        pilot->Step(frames);
        // Has to read as empty after the loss, which shows that the old manager itself is gone and
        // not merely replaced.
        const Ref<UIManager> old = UIManager::Instance;
        pilot->Services().DropConnections();
        pilot->StepSeconds(0.8);
        EXPECT_FALSE(old || AppData::heartStartFlag);
        EXPECT_THAT(pilot->Pages(), ElementsAre("LoginView"));
        EXPECT_EQ(pilot->Toast(), "网络已断开，马上为您重新登陆连接！");
        // Drops the requests of this round, so that after the loop those of the last login are
        // counted alone, one of each kind.
        pilot->Services().TakeRequestIds();
    }
    EXPECT_EQ(WatchLoading(), ZeroTo99());
    const auto requests = pilot->Services().TakeRequestIds();
    for (const int id : {CGReqUserLoginMessage::kId, CSReqRoleInfoMessage::kId})
        EXPECT_EQ(std::ranges::count(requests, id), 1);
    // Loading pages torn down halfway must not leave their listeners behind.
    EXPECT_EQ(EventManager::ListenerCount(EventConst::EVENT_ADDJINDUID), 0u);

    // The next heartbeat finds the device offline.
    Application::reachability = Reachability::NotReachable;
    // With a heartbeat about every 20 seconds, 25 are enough to meet one.
    EXPECT_TRUE(pilot->StepUntil([&] { return pilot->IsOpen("NetFailedView"); }, 25));
    Application::reachability = Reachability::LocalNetwork;
    TryAgain();
    EXPECT_EQ(WatchLoading(), ZeroTo99());
}

TEST_F(Login, ARoleListBeforeALostConnectionKeepsTheRoleFromCountingAsNewAfterIt) {
    GCResRoleListMessage roles;
    roles.roleInfos = {{11, "first", 1, 0}};
    Launch();
    PlayTheServers();
    // Two connections: the first gets a role list and a role login before the peer hangs up, the
    // second gets the role's success at once, without a list.
    const std::jthread server([&] {
        peer.Accept();
        Answer<CGReqUserLoginMessage>(roles);
        Answer<CGReqRoleLoginMessage>(GCResRoleLoginSuccessMessage(11));
        peer.HangUp();
        peer.Accept();
        Answer<CGReqUserLoginMessage>(GCResRoleLoginSuccessMessage(11));
    });
    const auto logins = [] {
        return std::ranges::count(Phone::Recorded("usage"), "login",
                                  [](const JsonValue& entry) { return entry["event"].AsString(); });
    };
    // One login is recorded for each connection, so two mean that the game has come back in after
    // the loss.
    ASSERT_TRUE(pilot->StepUntil([&] { return logins() == 2; }, 60));
    for (const char* journal : {"usage", "attribution"}) {
        for (const JsonValue& entry : Phone::Recorded(journal)) EXPECT_NE(entry["event"].AsString(), "register");
    }
}

TEST_F(Login, ABadAdConfigurationIsIgnoredAndMissingRoadsCanBeRetried) {
    // A copy, so that the damage below leaves the built package alone.
    options.package = home / "package";
    for (const std::string& file : files::List(BuildPath("package"))) {
        files::Replace(options.package + "/" + file, files::ReadBytes(BuildPath("package/" + file)));
    }
    files::Replace(home / "services/ads.json", "<html>");
    // Bundles are stored under the hash of their asset's name.
    const std::string roads = options.package + "/assets/AssetBundles/" +
                              HashUtil::Get("assets.build_res.ui.combin.prefabs.combinperfab.prefab") + ".ab";
    files::Move(roads, home / "roads");
    files::Replace(roads, "damaged");

    Launch();
    // None of eight tries may let the player into the city while the file is damaged.
    for (int attempt = 0; attempt < 8; ++attempt) pilot->Tap("LoadingView/btn_retry"), pilot->StepSeconds(1);
    EXPECT_FALSE(pilot->IsOpen("MainCityView"));
    // The game is still running, so the next retry has to read the file afresh and not hold on to
    // the earlier failure.
    files::Move(home / "roads", roads);
    pilot->Tap("LoadingView/btn_retry");
    EXPECT_EQ(WatchLoading().back(), "99%");
}

// The backdrop is drawn 1000 wide and 1640 high and cut to the screen about its middle; the car and its shadow end 1200
// down it, and the guest login's controls stand below them, however much of it the screen shows.
struct LoginOnScreen : Journey, testing::WithParamInterface<std::pair<int, int>> {};
INSTANTIATE_TEST_SUITE_P(Screens, LoginOnScreen,
                         testing::Values(std::pair(750, 1334), std::pair(1080, 2400), std::pair(1536, 2048),
                                         std::pair(1440, 3200), std::pair(2048, 2732)));

TEST_P(LoginOnScreen, ItsControlsStandClearBelowTheCar) {
    std::tie(options.width, options.height) = GetParam();
    // The login runs by itself, so slow replies keep its page up long enough to be measured.
    Launch().Services().DelayReplies(0.3);
    // Positions count only once the page has finished opening.
    ASSERT_TRUE(
        pilot->StepUntil([&] { return pilot->IsOpen("LoginView") && !Common::uiManager->IsOpening("LoginView"); }));
    const Sighting backdrop = pilot->Find("LoginView/backdrop");
    // The height before the cut. A backdrop of 1536 by 2048 is drawn 1536 * 1640 / 1000 = 2519
    // high; one of 750 by 1334 would need only 1230, so its own height stands.
    const float drawnHeight = std::max(backdrop.h, backdrop.w * 1640 / 1000);
    // y grows upwards and backdrop.y is the middle. With a height of 1334 about 667, the line lies
    // 0.2317 * 1334 = 309 below the middle, at 358.
    const float underTheCar = backdrop.y + (0.5f - 1200.0f / 1640) * drawnHeight;
    for (const char* name : {"LoginView/@_lbl_title", "LoginView/@_input_UserName", "LoginView/btn_enter"}) {
        const Sighting seen = pilot->Find(name);
        // The upper edge has to stay under the car and the lower edge above the bottom of the
        // screen, which is at 0.
        EXPECT_LT(seen.y + seen.h / 2, underTheCar) << name;
        EXPECT_GT(seen.y - seen.h / 2, 0) << name;
    }
}

}  // namespace
}  // namespace test
