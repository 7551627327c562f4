/*
 * Sends web calls through NetworkManager to local servers and parses replies of the web services.
 * Call files each result, a body or an error code, in `heard`, and Step lets the calls finish
 * before Heard is read. The tests cover signing, log masking, the timeout and certificates; the
 * later ones parse JSON literals without a server and check what is tolerated, left out or
 * rejected.
 */
#include "net/client/net_fixture.h"
#include "services/local_services.h"
#include "support/web_server.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class WebApiThreaded : public NetTest {
protected:
    void Call(const std::string& url, bool get, bool sign) {
        Common::networkManager->SendHttpMessage(
            url, [this](const std::string& result) { heard.push_back(result); }, get, sign);
    }
};

TEST_F(WebApiThreaded, APostRepeatsItsSignedQueryAsItsFormAndKeepsTheTokenOutOfTheLog) {
    test::WebServer server;
    server.Serve("/call", {"reply"});
    std::string log;
    Log::SetEnabled(true);
    Log::OnMessage() = [&](const LogMessage& message) { log += message.text; };

    // The appended part holds a bare "=" inside a value. The query keeps it as written, while the
    // form is decoded and encoded anew, so "y=z" becomes "y%3Dz" there. Both carry the same
    // signature.
    Call(HttpConst::WithQuery(server.Url("/call"), {{"token", "s&t"}, {"b_c", "3"}, {"a", "1"}}) + "&b=x%3Dy=z", false,
         true);
    // Finishes the POST before the other calls start, so that it is the first request the server
    // has noted.
    Step();
    Call(server.Url("/call"), true, true);
    Call(server.Url("/gone"), true, false);
    Step();
    // The listener refers to the local `log`, so it must go before this test returns.
    Log::OnMessage().Clear();

    EXPECT_THAT(Heard(), ElementsAre("reply", "reply", "ERROR_HTTP_ERROR"));
    const auto post = server.Requests().front();
    EXPECT_EQ(post.target, "/call?token=s%26t&b_c=3&a=1&b=x%3Dy=z&sign=cc9f472e6b93f6e1e318615ce97de471");
    EXPECT_EQ(post.body, "token=s%26t&b_c=3&a=1&b=x%3Dy%3Dz&sign=cc9f472e6b93f6e1e318615ce97de471");
    // The first matcher also proves that the call was logged at all, without which the second
    // would mean nothing.
    EXPECT_THAT(log, AllOf(HasSubstr("token=***&b_c=3"), Not(HasSubstr("s%26t"))));
}

TEST_F(WebApiThreaded, ACallTimesOutAfterFiveSecondsAndIsAbandoned) {
    test::WebServer server;
    server.Serve("/slow", {"x", 200, test::WebServer::Answer::Manner::Stalled});
    // The server never completes its answer, so Step must not wait for the call.
    waitForWork = false;
    Call(server.Url("/slow"), true, false);
    // 4.99 s stays just below the limit of five; the next 0.02 s crosses it.
    Step(1, 4.99);
    EXPECT_THAT(Heard(), IsEmpty());
    Step(1, 0.02);
    EXPECT_THAT(Heard(), ElementsAre("ERROR_TIME_OUT"));
    // With the timeout the request itself has ended: even a wait of zero finds no work left.
    EXPECT_TRUE(InFlight::Wait(0));
}

TEST_F(WebApiThreaded, ASignedCallReachesAnHttpsServerOnlyIfItsCertificateIsTrusted) {
    const services::LocalServices servers({home / "services", test::BuildPath("package/assets")});
    // Replaces the fixture's settings, since addresses, secret and certificate file must be those
    // of the local services.
    Settings::SetCurrent(Settings::Load(servers.SettingsPath()));
    const auto logIn = [&](const std::string& trusted, int time) {
        HttpClient::TrustAlso(trusted);
        const HttpForm query{{"game_id", "86"},
                             {"device_id", "abc"},
                             {"channel_id", "0"},
                             {"channel_sub", "0"},
                             {"time", std::to_string(time)}};
        Call(HttpConst::WithQuery(HttpConst::GuestLoginUrl(), query), false, true);
        Step();
        return Heard().at(0);
    };

    // The time sent is the server's own, so the missing certificate is what makes this call fail.
    EXPECT_EQ(logIn("", 1'700'000'000), "ERROR_HTTP_ERROR");
    // Time 5 is far off. The refusal carries the server's time, and the login after it succeeds by
    // sending that time back.
    const auto late = HSCGuestLoginMsg::Parse(logIn(Settings::Current().caFile, 5));
    EXPECT_EQ(late.error, "CHECK_TIME_ERROR");
    EXPECT_EQ(late.server_ts, 1'700'000'000);
    EXPECT_THAT(HSCGuestLoginMsg::Parse(logIn(Settings::Current().caFile, late.server_ts)).token, Not(IsEmpty()));
}

TEST_F(WebApiThreaded, RepliesTakeNumbersAsTextsAndRejectWhatIsMissing) {
    // The code, type and port come as texts and the id as a number; both forms must be read.
    const auto servers = HSCResServerListMsg::Parse(
        R"({"code":"0","data":{"client_ver":"v2.3","server_info":[{"type":"4","id":7,"host":"h","port":"80"}]}})");
    EXPECT_EQ(servers.client_ver, Version(1, 2, 3));
    EXPECT_EQ(servers.server_list.at(0).port, 80);

    // Parsing has a side effect: the number after "nowTs=" in a time error becomes the server
    // time.
    HSCGuestLoginMsg::Parse(R"({"code":1,"error":"CHECK_TIME_ERROR","msg":"ts=1, nowTs=1234,x"})");
    EXPECT_EQ(AppData::ServerTimeNow(), 1234);
    // From no JSON at all, through the wrong shape and missing fields, to a code that is not a
    // whole number.
    for (const char* bad : {"", "<html>", "[]", "{}", R"({"code":0})", R"({"code":1.5})"}) {
        EXPECT_ANY_THROW(HSCGuestLoginMsg::Parse(bad)) << bad;
        EXPECT_ANY_THROW(HSCResServerListMsg::Parse(bad)) << bad;
    }
}

TEST(AdConfiguration, PlacesTheStripByTheNumberOfAppsForThisPlatform) {
    const auto parse = [](int apps) {
        // Neither an app of another platform nor one without a download address is listed.
        std::string list = R"({"plattype":2,"androidurl":"https://apps.example/b.apk"},)"
                           R"({"plattype":1,"id":4,"android_apk_info":"a.b|FF|12|a.apk"})";
        for (int i = 0; i < apps; ++i) {
            list += R"(,{"plattype":"1","id":5,"androidurl":"https://apps.example/a.apk",)"
                    R"("android_apk_info":"a.b|FF|12|a.apk"})";
        }
        // The widths number the placements from 1 to 5, so the width found later tells which one
        // was taken.
        std::string places = R"({"height":0,"pos_y":0,"width":1})";
        for (int i = 2; i <= 5; ++i) places += fmt::format(R"(,{{"height":0,"pos_y":0,"width":{}}})", i);
        HSCResAdCpaMsg config;
        config.Parse(fmt::format(R"({{"isOpen":1,"AndroidBannerisOpen":1,"list":[{}],"pos":[{}]}})", list, places));
        return config;
    };
    // The reply says open, but with no app left to show the strip stays closed.
    EXPECT_FALSE(parse(0).isOpen);
    EXPECT_EQ(parse(2).adposinfo->width, 2);
    // The placement follows the number of apps up to the fourth. Six apps take that one although a
    // fifth exists, and all six stay listed.
    const HSCResAdCpaMsg many = parse(6);
    EXPECT_EQ(many.adposinfo->width, 4);
    EXPECT_EQ(many.list.size(), 6u);
    EXPECT_TRUE(many.isOpen && many.isBannerOpen && !many.isTopBannerOpen);
    EXPECT_EQ(many.list.at(0).apkName, "a.apk");
    // The reply has no such field, so this is the default.
    EXPECT_THAT(many.ad_vedio_type_ary, ElementsAre(0, 1));
}

TEST(AdConfiguration, AnAppThatCannotBeReadOrPlacedIsLeftOutAndTheRestStands) {
    struct Case {
        std::vector<std::string> packages;  // of the apps 1, 2, ...
        int placements;
        std::vector<int> listed;
        int width;  // of the placement taken, 0 for none
    };
    const std::string whole = "a.b|FF|12|a.apk";
    // In the first row app 2 lacks the last of its four package fields. Apps 1 and 3 remain, and
    // two apps take placement 2. In the fourth, five apps meet three placements, so the list is
    // cut to three and placement 3 is taken.
    const Case cases[] = {
        {{whole, "a.b|FF|12", whole}, 4, {1, 3}, 2},
        {{"a.b|FF|big|a.apk", whole}, 4, {2}, 1},
        {{whole, whole, whole}, 2, {1, 2}, 2},
        {{whole, whole, whole, whole, whole}, 3, {1, 2, 3}, 3},
        {{whole, whole}, 0, {}, 0},
    };
    for (const auto& [packages, placements, listed, width] : cases) {
        std::vector<std::string> apps, places;
        for (size_t i = 0; i < packages.size(); ++i) {
            apps.push_back(fmt::format(R"({{"plattype":1,"id":{},"androidurl":"https://apps.example/a.apk",)"
                                       R"("android_apk_info":"{}"}})",
                                       i + 1, packages[i]));
        }
        for (int i = 1; i <= placements; ++i)
            places.push_back(fmt::format(R"({{"height":0,"pos_y":0,"width":{}}})", i));
        const std::string reply =
            fmt::format(R"({{"isOpen":1,"AndroidBannerisOpen":1,"ad_vedio_percent_ary":[3,4],"list":[{}],"pos":[{}]}})",
                        text::Join(apps, ","), text::Join(places, ","));
        SCOPED_TRACE(reply);
        HSCResAdCpaMsg config;
        // An unreadable package must cost its own app and not the whole reply.
        ASSERT_NO_THROW(config.Parse(reply));
        std::vector<int> ids;
        for (const AdCpaInfo& app : config.list) ids.push_back(app.id);
        EXPECT_EQ(ids, listed);
        // Without a placement the strip closes, whereas the banner flag and the percentages below
        // keep the values of the reply.
        EXPECT_EQ(config.isOpen, width > 0);
        EXPECT_EQ(config.adposinfo ? config.adposinfo->width : 0, width);
        EXPECT_TRUE(config.isBannerOpen);
        EXPECT_THAT(config.ad_vedio_percent_ary, ElementsAre(3, 4));
    }
}

}  // namespace
}  // namespace game
