/*
 * Plays the game by pointer against local services and checks what ads leave behind: callback
 * outcomes, toasts, the input lock, banners, recorded events and request ids. A page asks for a
 * video, the handshake sends kTrigger and kReady, the player watches or closes it, and a full view
 * brings kFetch and then the page's claim. Taking the request ids empties their list, so where a
 * test calls Requests decides which span it judges. Switches, weights and types sit in AppData and
 * a network's supply behind SupplyOf, so a test sets them before the step that depends on them.
 */
#include "journeys/ads.h"

#include "ads/ad_main.h"
#include "ads/ad_net1_manager.h"
#include "ads/sdk_manager.h"
#include "core/utils.h"
#include "data/app_data.h"
#include "device/overlays.h"
#include "device/phone.h"
#include "engine/physics/physics.h"
#include "journeys/city.h"
#include "pilot/journey.h"
#include "support/web_server.h"
#include "widgets/pointer.h"

namespace game {
namespace {

using test::Pilot;
using testing::ElementsAre;

// The three ids are consecutive, and Requests relies on that: it keeps the band from kTrigger to
// kFetch with two comparisons.
constexpr int kTrigger = 113111, kReady = 113112, kFetch = 113113;
constexpr const char* kNoVideoToast = "信号不佳，广告尚未加载完成,请稍后再试";

// A page that claims the free gold after a full video.
struct Offer : BaseCtrl {
    // The delegate points at this object, so an Offer has to outlive the video it asked for.
    void Ask() { LoadAdByType(AdPlayType::RewardVideo, Delegate(this, &Offer::OnVideo)); }

    // Called with true after a full view and with false after an early close. When no video comes
    // it is not called at all, so an empty list differs from one holding false.
    void OnVideo(bool completed) {
        outcomes.push_back(completed);
        if (completed) sendSocket(CSReqFreeMoneyFetchMessage(AppData::GetCarIdByLevel(1)));
    }

    std::vector<bool> outcomes;
};

// The offer is a member so that its delegate stays valid for the whole test body.
struct Ads : test::Journey {
    // Drops the ids gathered during the login, so the first Requests of a test starts from an
    // empty list.
    void LogIn() {
        StartInCity();
        Requests();
    }

    // Those of the handshake and of the offer, since the last call.
    std::vector<int32_t> Requests(int32_t claim = CSReqFreeMoneyFetchMessage::kId) {
        std::vector<int32_t> ids = pilot->Services().TakeRequestIds();
        // Ids outside the band are discarded for good, since the list was emptied above; a second
        // call with another claim cannot get them back. With claim 0 just the handshake remains.
        std::erase_if(ids, [=](int id) { return (id < kTrigger || id > kFetch) && id != claim; });
        return ids;
    }

    static std::vector<std::string> Events(std::string_view journal) {
        std::vector<std::string> events;
        for (const JsonValue& entry : Phone::Recorded(journal)) events.push_back(entry["event"].AsString());
        return events;
    }

    Offer offer;
};

using AdsThreaded = Ads;

// Six turns are drawn per case. Weights {3, 1} with types {0, 1} give 0, 0, 0, 1 and start over.
// In {1, 1, 1} the third position takes up a turn but yields 0 although its type is 1. In {1, 2}
// with the single type 1, the second position has no type and yields 0 twice. Zero or absent
// weights yield 0 throughout.
TEST(AdRotation, FollowsTheWeightsOfTheFirstTwoPositions) {
    const std::tuple<std::vector<int>, std::vector<int>, const char*> cases[] = {
        {{1, 1}, {0, 1}, "010101"}, {{3, 1}, {0, 1}, "000100"}, {{1, 1, 1}, {0, 1, 1}, "010010"},
        {{0, 0}, {1, 1}, "000000"}, {{}, {1, 1}, "000000"},     {{1, 1}, {1, 7}, "171717"},
        {{1, 2}, {1}, "100100"}};
    for (const auto& [weights, types, expected] : cases) {
        AppData::hSCResAdCpaMsg.ad_vedio_percent_ary = weights;
        AppData::hSCResAdCpaMsg.ad_vedio_type_ary = types;
        // A fresh router for each case starts the rotation at its first turn; a shared one would
        // carry the position over from the case before.
        AdMain router;
        router.InitWeight();
        std::string turns;
        for (int i = 0; i < 6; ++i) turns += std::to_string(static_cast<int>(router.getSDKType()));
        EXPECT_EQ(turns, expected);
    }
}

// The click with 21105 leaves 21104 for one network and 21105 for the other. The click with 0 must
// leave that pair as it is, so the second round expects the same numbers.
TEST_F(Ads, AButtonsTriggerIdStaysUntilAnotherBringsOne) {
    Launch();
    for (const int id : {21105, 0}) {
        EventListener& button = EventListener::Get(Node::Create("button").Add<BoxCollider>().GetNode());
        button.onClick = [](Node&) {};
        button.CDT_TriggerId = id;
        button.OnClick();
        EXPECT_EQ(std::pair(AdMain::Instance().TriggerId, AdMain::Instance().Net2_TriggerId), std::pair(21104, 21105));
    }
}

// The four asks must be served first, second, first, second. A turn that is lost or repeated
// brings the other title, and the wait for the expected one fails.
TEST_F(AdsThreaded, BothNetworksPayForAFullVideoOnly) {
    LogIn();
    for (const bool watch : {true, false}) {
        for (const char* video : {"video_first/title", "video_second/title"}) {
            offer.outcomes.clear();
            offer.Ask();
            ASSERT_TRUE(pilot->StepUntil([&] { return pilot->Sees(video); })) << video;
            // Checked while the video is on the screen, which also empties the list: what the
            // later check finds was sent after the video ended.
            EXPECT_THAT(Requests(), ElementsAre(kTrigger, kReady));

            watch ? WatchVideo(*pilot) : SkipVideo(*pilot);
            EXPECT_THAT(offer.outcomes, ElementsAre(watch));
            // The order counts too: kFetch goes out before the page's claim. After an early close
            // neither may appear.
            EXPECT_EQ(Requests(), (watch ? std::vector{kFetch, CSReqFreeMoneyFetchMessage::kId} : std::vector<int>()));
            EXPECT_EQ(pilot->Toast(), "");
            EXPECT_FALSE(pilot->Locked());
        }
    }
}

TEST_F(AdsThreaded, WithoutAVideoThePlayerIsToldAndCanTryAgain) {
    // The supply is cut before the login, so that no video loaded earlier can turn up in answer to
    // the first ask.
    SupplyOf(AdNetwork::First) = SupplyOf(AdNetwork::Second) = AdSupply::Nothing;
    LogIn();
    // A separate offer for the asks that fail, so that its list shows whether a missing video
    // calls back. It must stay empty.
    Offer lost;
    // The first ask finds both networks empty. The second still ends in the toast although the
    // first network has videos again, because the second has none until this round is over.
    for (const AdNetwork network : {AdNetwork::First, AdNetwork::Second}) {
        lost.Ask();
        ASSERT_TRUE(pilot->StepUntil([&] { return pilot->Toast() == kNoVideoToast; }));
        SupplyOf(network) = AdSupply::Plenty;
        EXPECT_FALSE(pilot->Locked());
        // The toast has to be gone before the next round, or the next wait would be satisfied by
        // the old one.
        ASSERT_TRUE(pilot->StepUntil([&] { return pilot->Toast().empty(); }));
    }
    // Two asks, so that both networks get their turn now that both have videos.
    for (int i = 0; i < 2; ++i) {
        offer.Ask();
        WatchVideo(*pilot);
    }
    EXPECT_THAT(lost.outcomes, ElementsAre());
    EXPECT_THAT(offer.outcomes, ElementsAre(true, true));
}

// The first broken video has to be closed by hand and reports false. After the second ask nothing
// is on the screen seven seconds later and no outcome is added, hence one entry for two asks. Both
// handshakes got as far as kReady, and no kFetch follows.
TEST_F(AdsThreaded, ABrokenVideoPaysNothingAndLeavesInputFree) {
    LogIn();
    SupplyOf(AdNetwork::First) = SupplyOf(AdNetwork::Second) = AdSupply::BrokenVideos;
    offer.Ask();
    pilot->StepSeconds(7);
    SkipVideo(*pilot);
    offer.Ask();
    pilot->StepSeconds(7);
    EXPECT_FALSE(overlays::IsVideoShowing() || pilot->Locked());
    EXPECT_THAT(offer.outcomes, ElementsAre(false));
    EXPECT_THAT(Requests(), ElementsAre(kTrigger, kReady, kTrigger, kReady));
}

// The ids are taken once at the end, so both attempts are in the list: a lone kTrigger from the
// refused one, then the complete sequence.
TEST_F(Ads, ARefusedHandshakeDoesNotDisturbTheNextOne) {
    LogIn();
    pilot->Services().RefuseNext(kTrigger);
    offer.Ask();
    pilot->StepSeconds(1);
    EXPECT_FALSE(pilot->Locked());
    offer.Ask();
    WatchVideo(*pilot);
    EXPECT_THAT(Requests(), ElementsAre(kTrigger, kTrigger, kReady, kFetch, CSReqFreeMoneyFetchMessage::kId));
}

TEST_F(Ads, AVideoThatOutlastsTheConnectionLeavesTheLoginUsable) {
    LogIn();
    pilot->Tap("btn_freezuanshi");
    // The connection must drop while the video is up, so the test waits for the overlay before it
    // touches anything else.
    ASSERT_TRUE(pilot->StepUntil(overlays::IsVideoShowing));
    Settings unreachable = Settings::Current();
    const Settings sound = unreachable;
    // Changed before the connections drop, so that the attempt to reconnect fails and
    // NetFailedView is there once the video has ended. The sound settings come back before the
    // retry.
    unreachable.webApiUrl = "https://127.0.0.1:1/api/v1/";
    Settings::SetCurrent(unreachable);
    pilot->Services().DropConnections();
    WatchVideo(*pilot);

    Settings::SetCurrent(sound);
    pilot->Tap("NetFailedView/btn_retry");
    WaitForCity();
    // The full view ended without a connection, so no kFetch reached the services, and the new
    // login does not send one afterwards.
    EXPECT_THAT(Requests(), ElementsAre(kTrigger, kReady));
}

TEST_F(AdsThreaded, BannersFollowTheSwitchesAndTheirCloseButton) {
    LogIn();
    // Closes what the previous call left, asks for a banner and tells whether it is up three
    // frames later.
    const auto shows = [&](int bannerType, bool closeAtOnce = false) {
        AdMain::Instance().CloseBanner();
        BaseCtrl::LoadAdByType(AdPlayType::Banner, {}, bannerType);
        if (closeAtOnce) AdMain::Instance().CloseBanner();
        pilot->Step(3);
        return pilot->Sees("banner_second/title");
    };
    // The order matters: the last round ends with the page banner showing, and the tap on its
    // close button below needs it.
    for (const bool pageSwitch : {false, true}) {
        AppData::hSCResAdCpaMsg.isBannerOpen = pageSwitch;
        AppData::hSCResAdCpaMsg.isTopBannerOpen = !pageSwitch;
        EXPECT_EQ(shows(kTopBanner), !pageSwitch);
        // Closing right after the request cancels a top banner that has not appeared yet. A page
        // banner survives the same call, so the next check depends on its switch alone.
        EXPECT_FALSE(shows(kTopBanner, true));
        EXPECT_EQ(shows(kPageBanner, true), pageSwitch);
    }
    pilot->Tap("banner_second/close");
    pilot->Step(3);
    EXPECT_FALSE(overlays::IsBannerShowing(AdNetwork::Second));
}

// One place in the city that offers a video. The test reads `holding` before and after the video
// and compares the gain.
struct VideoOption {
    const char* name;
    const char* button;
    void (*reveal)(Pilot&);                     // brings the button up
    int64_t (*holding)(const services::Role&);  // what the video adds to
    int32_t claim = 0;                          // the page's own request, if it has one
    int64_t withoutVideo = 0;                   // what the page pays in any case
};

// GoogleTest picks this up by overload and prints the name in messages, where it would otherwise
// dump the bytes of the struct.
void PrintTo(const VideoOption& option, std::ostream* out) { *out << option.name; }

int64_t Gold(const services::Role& role) { return std::stoll(role.gold.getStringValue()); }
int64_t Crystals(const services::Role& role) { return role.crystals; }
// This time is kept in the client, not in the role; the parameter is there to fit the type of
// VideoOption::holding.
int64_t AutoMergeTime(const services::Role&) { return AppData::AutoMergeTime; }

// Six seconds outlast the five after a declined offer in which a tap on sp_buy does not open
// FreeGoldView.
void TapBuyAfterItsCooldown(Pilot& pilot) {
    pilot.StepSeconds(6);
    pilot.Tap("sp_buy");
}

// The page opens by chance, so it is asked for until it does, which shows in AutoMergeState
// turning false. The car list must not be empty.
void OfferLevelUp(Pilot&) {
    const CarInfo car = AppData::carInfoList->carInfoList.front();
    while (AppData::AutoMergeState) BaseCtrl::EnterPageView("FreeUpLevelView", car);
}

// Level 1 onto level 1 the first time, level 2 onto level 2 the second.
void ReachNextLevel(Pilot& pilot) { DragCar(pilot, AppData::MaxCarLevel, test::Slot(AppData::MaxCarLevel + 1)); }

// The two AutoMerge rows have no claim, so their requests end with kFetch. NewCar is the row that
// pays something, 5 crystals, even without the video.
const VideoOption kVideoOptions[] = {
    {"AutoMerge", "btn_auto", [](Pilot&) {}, AutoMergeTime},
    {"AutoMergePage", "AutoMergeView/btn_adget", [](Pilot& pilot) { pilot.Open("AutoMergeView"); }, AutoMergeTime},
    {"Crystals", "btn_freezuanshi", [](Pilot&) {}, Crystals, CSReqFetchDiamondRewardMessage::kId},
    {"Gold", "FreeGoldView/btn_get", TapBuyAfterItsCooldown, Gold, CSReqFreeMoneyFetchMessage::kId},
    {"OfflineIncome", "OffLineView/btn_doubleget", [](Pilot&) {}, Gold, CSReqRoleMoneyOfflineFetchMessage::kId},
    {"SpeedUp", "AddSpeedView/btn_doubleget", [](Pilot& pilot) { pilot.Tap("sp_rocket"); },
     [](const services::Role& role) -> int64_t { return role.speedUpEndsAt; }, CSReqAllCarSpeedUpAppMessage::kId},
    {"LevelUp", "FreeUpLevelView/btn_get", OfferLevelUp,
     [](const services::Role& role) -> int64_t { return role.cars.front().carTplId; }, CSReqCarLevelUpMessage::kId},
    {"NewCar", "CarShowView/btn_get", ReachNextLevel, Crystals, CSReqCarUnlockRewardFetchMessage::kId, 5}};

// With the network that shows the video which is watched; the other shows the one closed early.
struct CityVideo : Ads, testing::WithParamInterface<std::tuple<VideoOption, int>> {};
INSTANTIATE_TEST_SUITE_P(Ads, CityVideo, testing::Combine(testing::ValuesIn(kVideoOptions), testing::Values(0, 1)));

TEST_P(CityVideo, PaysAfterAFullVideoAndNotAfterAnEarlyClose) {
    const auto [option, network] = GetParam();
    StartInCity([name = std::string(option.name)](services::Role& role) {
        // Without cars there is no income to be mistaken for a reward.
        test::SetBoard(role, 1, name == "NewCar" ? test::Board{1, 1} : test::Board{name == "LevelUp"});
        // Without gold a tap on sp_buy cannot buy, which is what leads the Gold row to
        // FreeGoldView.
        role.gold = Money(0);
        if (name == "LevelUp") role.levelUpCarId = role.cars.front().carId;
        // The first play merges slots 1 and 2 into a level-2 car in slot 2. This car in slot 3 is
        // its partner for the second play, which reaches level 3.
        if (name == "NewCar") role.AddCar(2, 3);
        if (name == "OfflineIncome") role.offlineGold = Money(1000);
    });
    // Network 0 gives {1, 0}: the skipped video comes from type 1 and the watched one from type 0.
    // Network 1 turns that round.
    AppData::hSCResAdCpaMsg.ad_vedio_type_ary = {1 - network, network};

    // Gives the gain, and leaves the requests of the handshake and the claim in `sent`.
    std::vector<int32_t> sent;
    const auto play = [&](void (*view)(Pilot&)) {
        const int64_t before = option.holding(pilot->Services().Snapshot());
        // A page that stayed open after the skipped video is used again. OffLineView depends on
        // this, as its `reveal` does nothing.
        if (!pilot->Sees(option.button)) option.reveal(*pilot);
        pilot->Tap(option.button);
        view(*pilot);
        pilot->StepSeconds(1);
        EXPECT_FALSE(pilot->Locked());
        sent = Requests(option.claim);
        return option.holding(pilot->Services().Snapshot()) - before;
    };
    EXPECT_EQ(play(test::SkipVideo), option.withoutVideo);
    // The claim itself may be there, since NewCar pays its 5 crystals after a skipped video as
    // well.
    EXPECT_THAT(sent, testing::Not(testing::Contains(kFetch)));

    // For NewCar the gain must exceed 10. In the other rows the bound is 0, so a gain of any size
    // will do.
    EXPECT_GT(play(test::WatchVideo), 2 * option.withoutVideo);
    EXPECT_EQ(sent, (option.claim ? std::vector{kTrigger, kReady, kFetch, option.claim}
                                  : std::vector{kTrigger, kReady, kFetch}));
}

struct PageWithBanner : Ads, testing::WithParamInterface<const char*> {};

TEST_P(PageWithBanner, HasNoButtonBeneathIt) {
    LogIn();
    AppData::hSCResAdCpaMsg.isBannerOpen = AppData::hSCResAdCpaMsg.isTopBannerOpen = true;
    pilot->Open(GetParam());
    pilot->WaitForPage(GetParam());
    BaseCtrl::LoadAdByType(AdPlayType::Banner);
    pilot->StepSeconds(4);
    // Positions are centres and y grows upwards from the bottom edge, where the banner stands, so
    // its height is also its upper edge. A button at y 150 with height 80 begins at 110 and clears
    // a banner up to that height.
    const float bannerTop = pilot->Find("banner_second/ground").h;
    for (const test::Sighting& seen : pilot->Nodes()) {
        // Touch areas 1000 or more high are passed over: they span the page and reach behind the
        // banner without being a button there.
        if (seen.takesTouches && seen.h < 1000) {
            EXPECT_GE(seen.y - seen.h / 2, bannerTop) << seen.path;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ads, PageWithBanner,
                         testing::Values("MainCityView", "ShopView", "SignInView", "TaskView", "TurnTableView",
                                         "SelectCarView", "AddSpeedView", "AutoMergeView"));

// Calls the first network's manager directly, so neither the rotation nor the handshake takes
// part.
TEST_F(Ads, TheFirstNetworksOtherKindsWorkToo) {
    LogIn();
    AdNet1Manager& network = AdNet1Manager::Instance();
    network.ShowAdByType(AdPlayType::Banner, {}, kPageBanner);
    network.LoadFullScreenVideoAd();
    pilot->Step(3);
    EXPECT_TRUE(overlays::IsBannerShowing(AdNetwork::First));

    // Starts out empty, so a callback that did not come is told apart from one that reported
    // false.
    std::optional<bool> completed;
    network.ShowFullScreenVideoAd([&](bool flag) { completed = flag; });
    WatchVideo(*pilot);
    EXPECT_EQ(completed, true);
    EXPECT_THAT(Requests(), ElementsAre());

    network.ShowNativeIntersititialAd();
    pilot->Tap("interstitial/title");
    EXPECT_FALSE(pilot->Sees("interstitial/title"));
}

// The dropped connection brings a second login, which adds a "login" to the usage journal but no
// second "register". Attribution records no logins.
TEST_F(Ads, ANewRoleIsReportedOnceAndEveryLoginByItsUserId) {
    LogIn();
    pilot->Services().DropConnections();
    ASSERT_TRUE(pilot->StepUntil([&] { return pilot->IsOpen("LoadingView"); }));
    EXPECT_THAT(Events("usage"), ElementsAre("start", "register", "login", "login"));
    EXPECT_EQ(Phone::Recorded("usage").back()["account"].AsString(), AppData::user_id);
    EXPECT_THAT(Events("attribution"), ElementsAre("install", "register"));

    Log::SetEnabled(true);
    Log::Error("a fault");
    EXPECT_THAT(Events("crashes"), ElementsAre("start", "report"));
    const JsonValue report = Phone::Recorded("crashes").back();
    EXPECT_EQ(report["extras"].AsObject().front(), JsonValue::Object::value_type("ScreenSolution", "750x1334"));
}

TEST_F(Ads, DeviceFactsAndNotificationsGoOutOnlyWhenAskedFor) {
    LogIn();
    test::WebServer server;
    // The first line names where to report, the others what. "DeviceId=no" is left out, and
    // "DeviceModel=true" stands after the blank line and is not sent either, so platformId alone
    // reaches the server.
    server.Serve("/DeviceIp/files.txt",
                 {"ipAdrees=" + server.Url("/up") + "\nDeviceId=no\nplatformId=true\n\nDeviceModel=true"});
    Settings settings = Settings::Current();
    // Has to point at the test server before the routine starts, since the routine gets its list
    // from there.
    settings.resourceUrl = server.Url("/");
    Settings::SetCurrent(settings);
    SDKManager::Instance()->StartRoutine(SDKManager::Instance()->UploadDeviceInfo());
    pilot->Step(10);
    EXPECT_EQ(server.Requests().back().target, "/up?platformId=Android");

    Utils::SendAndroidNotify("too", "early", 1);
    Utils::NotifyInit();
    Utils::SendAndroidNotify("title", "text", 60);
    // Three calls leave two records, the last being the one asked for with 60 seconds. The ASSERT
    // also guards the index below.
    ASSERT_EQ(Phone::Recorded("notifications").size(), 2u);
    EXPECT_EQ(Phone::Recorded("notifications")[1]["seconds"].AsInt(), 60);
}

}  // namespace
}  // namespace game
