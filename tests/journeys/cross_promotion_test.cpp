/*
 * Plays the promoted apps of the city's side panel from the tap on an icon to the installer, the
 * launcher and the reports. A test that alters config must do so before EnterCity, which writes it
 * out, starts the game and opens the panel. What came of it is read from outside: reports from a
 * file, installs and launches from Phone, messages and overlays from the screen. The tests of bad
 * packages and of the queue run a WebServer of their own, the former handing entries straight to
 * the download manager.
 */
#include "ads/ad_cpa_down_mgr.h"
#include "base/files.h"
#include "base/text.h"
#include "core/utils.h"
#include "device/phone.h"
#include "engine/scenes.h"
#include "pilot/journey.h"
#include "resources/thread_manager.h"
#include "services/promoted_apps.h"
#include "support/web_server.h"
#include "ui/auto_find_widget.h"

namespace game {
namespace {

using Manner = test::WebServer::Answer::Manner;

constexpr const char* kFailedToast = "应用下载失败，请稍后再试";
// Of the five bytes "hello".
constexpr const char* kHelloMd5 = "5d41402abc4b2a76b9719d911017c592";

struct CrossPromotion : test::Journey {
    // Gives a reference into config, so that an assignment changes what EnterCity writes. The
    // index counts from 0 as the icons do: App(1) is icon 01.
    JsonValue& App(int index) { return config.Member("list").AsArray().at(index); }

    void EnterCity() {
        files::Replace(home / "services/ads.json", config.Dump());
        StartInCity().Tap("@_sp_side");
        pilot->StepSeconds(0.6);
    }

    // As "app:action", with the actions numbered as in CpaOpType.
    std::string Reports() {
        std::vector<std::string> reports;
        const std::string path = home / "services/reports.jsonl";
        // A missing file counts as an empty one, so a game that has sent nothing gives "".
        for (const auto& line :
             text::Split(files::IsFile(path) ? files::ReadText(path) : "", '\n', text::Empties::Drop)) {
            const JsonValue report = JsonValue::Parse(line);
            reports.push_back(fmt::format("{}:{}", report["da_position"].AsInt(), report["da_action"].AsInt()));
        }
        // The sort is by text, so 10:1 would come before 2:1. The result tells which reports were
        // sent and how often, but not in which order.
        std::ranges::sort(reports);  // two that are sent in one frame may overtake each other
        return text::Join(reports, " ");
    }

    // The names must lead to a node with a Picture, as the pointer is dereferenced at once.
    Picture& Widget(std::string_view names) { return *pilot->Find(names).node->Get<Picture>(); }

    JsonValue config = services::DefaultAdConfiguration();
};

using CrossPromotionThreaded = CrossPromotion;

TEST_F(CrossPromotionThreaded, ATapDownloadsAndInstallsAndTheNextLaunches) {
    EnterCity();
    EXPECT_TRUE(files::IsFile(Utils::DataPath() + "AdCpaIcon/fishpond.png"));
    pilot->Tap("@_grid_adcpa/01");
    pilot->StepSeconds(1);
    EXPECT_FALSE(pilot->Sees("01/overlay"));
    // Reports count positions from 1 and icons from 00, so icon 01 reports as 2.
    EXPECT_EQ(Reports(), "2:1 2:2 2:3");
    EXPECT_EQ(Phone::Recorded("installer").at(0)["path"].AsString(), Utils::DataPath() + "CpaDownLoad/fishpond.apk");

    pilot->StepSeconds(5);
    // The worker is gone after the idle seconds, so the next tap must be able to start a download
    // from that state.
    EXPECT_FALSE(AdCpaDownMgr::Instance()->GetNode().Get<ThreadManager>());
    pilot->Tap("@_grid_adcpa/02");
    pilot->StepSeconds(1);
    pilot->Tap("@_grid_adcpa/02");
    pilot->StepSeconds(1);
    // Two taps on icon 02 add the actions 1 to 4, where the single tap on icon 01 ended with 3.
    // The launch is the last step.
    EXPECT_EQ(Reports(), "2:1 2:2 2:3 3:1 3:2 3:3 3:4");
    EXPECT_EQ(Phone::Recorded("launcher").at(0)["package"].AsString(), "example.promoted.garden");
}

TEST_F(CrossPromotionThreaded, OnlyAPackageAsListedReachesTheInstaller) {
    test::WebServer server;
    server.Serve("/hello", {"hello"});
    server.Serve("/other", {"jello"});
    // The fields are package, MD5, size in bytes and file name. This holds the first two, and a
    // case adds the rest: 5|a stands for the five bytes of "hello", kept as a.apk.
    const std::string hello = server.Url("/hello"), listed = fmt::format("p|{}|", kHelloMd5);
    files::Replace(home / "local", "hello");
    // Each case is wrong in one point: other bytes of the same length, a path that is not served,
    // a size of 6, a size of 0, a name that climbs out of the folder, and a local file whose
    // content would match.
    const std::pair<std::string, std::string> bad[] = {{server.Url("/other"), listed + "5|a"},
                                                       {server.Url("/missing"), listed + "5|a"},
                                                       {hello, listed + "6|a"},
                                                       {hello, listed + "0|a"},
                                                       {hello, listed + "5|../../escape"},
                                                       {"file://" + home / "local", listed + "5|a"}};
    EnterCity();

    AutoFindWidget& item = AutoFindWidget::Get(*pilot->Find("@_grid_adcpa/01").node);
    // Goes to the queue directly, past the configuration, so that one icon can serve for entry
    // after entry.
    const auto tap = [&](const std::string& url, const std::string& info) {
        const JsonValue::Object entry{{"id", 1}, {"androidurl", url}, {"android_apk_info", info}};
        AdCpaDownMgr::Instance()->AddDownTaskQueue(std::make_shared<AdCpaInfo>(entry), item);
        pilot->Step(10);
    };
    for (const auto& [url, info] : bad) {
        tap(url, info);
        EXPECT_EQ(pilot->Toast(), kFailedToast) << url << info;
        EXPECT_FALSE(pilot->Sees("overlay"));
        // The message must be gone before the next case, or it would pass for that case's own.
        ASSERT_TRUE(pilot->StepUntil([&] { return pilot->Toast().empty(); }));
    }
    EXPECT_THAT(Phone::Recorded("installer"), testing::IsEmpty());
    // Looking for a part of the name also finds leftovers such as a.apk.part.
    EXPECT_THAT(files::List(home.Path()), testing::Not(testing::Contains(testing::HasSubstr(".apk"))));

    // A download is checked in either case, and installed; the package found at a tap must be listed as the
    // configuration gives it, in upper case, or it is fetched again.
    const std::string lower = listed + "5|a", upper = text::Upper(listed) + "5|a";
    // The order matters: the upper-case entries fetch nothing because a lower-case one before them
    // has left a.apk in place.
    for (const auto& [info, fetches] : {std::pair(lower, 1u), {lower, 1u}, {upper, 0u}, {upper, 0u}, {lower, 1u}}) {
        // Both records grow through the whole test, so the counts are compared with those before
        // the tap.
        const size_t requests = server.Requests().size(), installs = Phone::Recorded("installer").size();
        tap(hello, info);
        EXPECT_EQ(server.Requests().size() - requests, fetches) << info;
        EXPECT_EQ(Phone::Recorded("installer").size() - installs, 1u) << info;
        EXPECT_EQ(files::ReadText(Utils::DataPath() + "CpaDownLoad/a.apk"), "hello");
    }
}

TEST_F(CrossPromotionThreaded, TheQueueShowsProgressAndGoesOnAfterAFailure) {
    // Optional, so that the server can be destroyed in the middle of a transfer.
    std::optional<test::WebServer> server(std::in_place);
    server->Serve("/slow", {std::string(750, 'x'), 200, Manner::Stalled});
    App(1).Member("androidurl") = server->Url("/slow");
    // The listed size is 1000 and 750 bytes arrive, so the overlay shrinks to 1 - 750/1000 = 0.25
    // and stops there.
    App(1).Member("android_apk_info") = "p|0|1000|slow";
    EnterCity();

    // The stalled download does not end by itself, so the frames must not wait for it.
    pilot->waitForWork = false;
    // The third tap asks for an app that is already in the queue, which gives the message below.
    for (const char* item : {"@_grid_adcpa/01", "@_grid_adcpa/02", "@_grid_adcpa/01"}) pilot->Tap(item);
    EXPECT_EQ(pilot->Toast(), "当前应用已在下载队列，请耐心等待下载！");
    pilot->frameTime = 1e-5;  // the game all but stands still while the bytes travel
    ASSERT_TRUE(pilot->StepUntil([&] { return Widget("01/overlay").FillAmount() == 0.25f; }));
    EXPECT_EQ(Widget("02/overlay").FillAmount(), 0.98f);

    // Cuts the stalled transfer. With the usual frame time and waiting restored, the failure is
    // shown and the queue moves on to the second app.
    server.reset();
    pilot->frameTime = test::Pilot::kFrame;
    pilot->waitForWork = true;
    pilot->Step(10);
    EXPECT_EQ(pilot->Toast(), kFailedToast);
    EXPECT_FALSE(pilot->Sees("overlay"));
    // The first app stops after action 1, and the second still goes through 1 to 3.
    EXPECT_EQ(Reports(), "2:1 3:1 3:2 3:3");
}

TEST_F(CrossPromotion, TheStripRunsToItsEndAndBackAndYieldsToAFinger) {
    App(1).Member("res") = "../../secret.png";
    EnterCity();
    // A picture path that climbs out of its folder gives the picture "error" instead.
    EXPECT_EQ(Widget("01/@_tex_icon").MainTexture()->Name(), "error");
    // One icon in view with another out of it proves that the strip has moved, first towards 05
    // and then back to 00.
    ASSERT_TRUE(
        pilot->StepUntil([&] { return pilot->Sees("@_grid_adcpa/05") && !pilot->Sees("@_grid_adcpa/03"); }, 40));
    ASSERT_TRUE(
        pilot->StepUntil([&] { return pilot->Sees("@_grid_adcpa/00") && !pilot->Sees("@_grid_adcpa/02"); }, 40));
    pilot->StepSeconds(2);

    // The next icon, wholly in view once dragged, rises from one cell below to above where the finger took hold.
    const Vec2 middle = pilot->Find("@_grid_adcpa/01").Center();
    pilot->Drag(middle, middle + Vec2(0, 120), 60);
    const float left = pilot->Find("@_grid_adcpa/02").y;
    EXPECT_GT(left, middle.y);
    pilot->StepSeconds(1);
    // Once released, the strip moves on by itself, about 20 units in a second.
    EXPECT_NEAR(pilot->Find("@_grid_adcpa/02").y, left + 20, 5);
    // A drag must not count as a tap on the icon under the finger.
    EXPECT_EQ(Reports(), "");
}

TEST_F(CrossPromotion, AShortListStandsStillOnABackingOfItsSize) {
    config.Member("list").AsArray().resize(2);
    EnterCity();
    // Taken before the wait, so the icons are measured against where the backing stood five
    // seconds earlier.
    const test::Sighting backing = pilot->Find("@_obj_adcpa/@_sp_di");
    pilot->StepSeconds(5);
    EXPECT_EQ(backing.h, 232);
    EXPECT_NEAR(pilot->Find("@_grid_adcpa/00").y, backing.y + 56, 3);
    EXPECT_NEAR(pilot->Find("@_grid_adcpa/01").y, backing.y - 56, 3);
    EXPECT_EQ(pilot->Text("@_grid_adcpa/00/@_lbl_name"), "星星跳跳");
    EXPECT_EQ(pilot->Text("@_grid_adcpa/01/@_lbl_name"), "悠悠鱼塘");
}

TEST_F(CrossPromotion, SwitchedOffItShowsNothing) {
    config.Member("isOpen") = 0;
    EnterCity();
    // EnterCity still taps the side button, so the panel is known to be empty of promotions and
    // not merely closed.
    for (const test::Sighting& seen : pilot->Nodes()) EXPECT_THAT(seen.path, testing::Not(testing::HasSubstr("adcpa")));
}

}  // namespace
}  // namespace game
