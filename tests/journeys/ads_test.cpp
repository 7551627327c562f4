#include "journeys/ads.h"

#include "ads/ad_main.h"
#include "ads/ad_net1_manager.h"
#include "ads/sdk_manager.h"
#include "core/utils.h"
#include "data/app_data.h"
#include "device/overlays.h"
#include "device/phone.h"
#include "engine/physics/physics.h"
#include "pilot/journey.h"
#include "support/web_server.h"
#include "widgets/pointer.h"

namespace game {
namespace {

using testing::ElementsAre;

constexpr int kTrigger = 113111, kReady = 113112, kFetch = 113113;
constexpr const char* kNoVideoToast = "信号不佳，广告尚未加载完成,请稍后再试";

// A page that claims the free gold after a full video.
struct Offer : BaseCtrl {
    void Ask() { LoadAdByType(AdPlayType::RewardVideo, Delegate(this, &Offer::OnVideo)); }

    void OnVideo(bool completed) {
        outcomes.push_back(completed);
        if (completed) sendSocket(CSReqFreeMoneyFetchMessage(AppData::GetCarIdByLevel(1)));
    }

    std::vector<bool> outcomes;
};

struct Ads : test::Journey {
    void LogIn() {
        StartInCity();
        Requests();
    }

    // Those of the handshake and of the offer, since the last call.
    std::vector<int32_t> Requests() {
        std::vector<int32_t> ids = pilot->Services().TakeRequestIds();
        std::erase_if(ids,
                      [](int id) { return (id < kTrigger || id > kFetch) && id != CSReqFreeMoneyFetchMessage::kId; });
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

TEST(AdRotation, FollowsTheWeightsOfTheFirstTwoPositions) {
    const std::tuple<std::vector<int>, std::vector<int>, const char*> cases[] = {
        {{1, 1}, {0, 1}, "010101"}, {{3, 1}, {0, 1}, "000100"}, {{1, 1, 1}, {0, 1, 1}, "010010"},
        {{0, 0}, {1, 1}, "000000"}, {{}, {1, 1}, "000000"},     {{1, 1}, {1, 7}, "171717"},
        {{1, 2}, {1}, "100100"}};
    for (const auto& [weights, types, expected] : cases) {
        AppData::hSCResAdCpaMsg.ad_vedio_percent_ary = weights;
        AppData::hSCResAdCpaMsg.ad_vedio_type_ary = types;
        AdMain router;
        router.InitWeight();
        std::string turns;
        for (int i = 0; i < 6; ++i) turns += std::to_string(static_cast<int>(router.getSDKType()));
        EXPECT_EQ(turns, expected);
    }
}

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

TEST_F(AdsThreaded, BothNetworksPayForAFullVideoOnly) {
    LogIn();
    for (const bool watch : {true, false}) {
        for (const char* video : {"video_first/title", "video_second/title"}) {
            offer.outcomes.clear();
            offer.Ask();
            ASSERT_TRUE(pilot->StepUntil([&] { return pilot->Sees(video); })) << video;
            EXPECT_THAT(Requests(), ElementsAre(kTrigger, kReady));

            watch ? WatchVideo(*pilot) : SkipVideo(*pilot);
            EXPECT_THAT(offer.outcomes, ElementsAre(watch));
            EXPECT_EQ(Requests(), (watch ? std::vector{kFetch, CSReqFreeMoneyFetchMessage::kId} : std::vector<int>()));
            EXPECT_EQ(pilot->Toast(), "");
            EXPECT_FALSE(pilot->Locked());
        }
    }
}

TEST_F(AdsThreaded, WithoutAVideoThePlayerIsToldAndCanTryAgain) {
    SupplyOf(AdNetwork::First) = SupplyOf(AdNetwork::Second) = AdSupply::Nothing;
    LogIn();
    Offer lost;
    for (const AdNetwork network : {AdNetwork::First, AdNetwork::Second}) {
        lost.Ask();
        ASSERT_TRUE(pilot->StepUntil([&] { return pilot->Toast() == kNoVideoToast; }));
        SupplyOf(network) = AdSupply::Plenty;
        EXPECT_FALSE(pilot->Locked());
        ASSERT_TRUE(pilot->StepUntil([&] { return pilot->Toast().empty(); }));
    }
    for (int i = 0; i < 2; ++i) {
        offer.Ask();
        WatchVideo(*pilot);
    }
    EXPECT_THAT(lost.outcomes, ElementsAre());
    EXPECT_THAT(offer.outcomes, ElementsAre(true, true));
}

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

TEST_F(AdsThreaded, BannersFollowTheSwitchesAndTheirCloseButton) {
    LogIn();
    const auto shows = [&](int bannerType, bool closeAtOnce = false) {
        AdMain::Instance().CloseBanner();
        BaseCtrl::LoadAdByType(AdPlayType::Banner, {}, bannerType);
        if (closeAtOnce) AdMain::Instance().CloseBanner();
        pilot->Step(3);
        return pilot->Sees("banner_second/title");
    };
    for (const bool pageSwitch : {false, true}) {
        AppData::hSCResAdCpaMsg.isBannerOpen = pageSwitch;
        AppData::hSCResAdCpaMsg.isTopBannerOpen = !pageSwitch;
        EXPECT_EQ(shows(kTopBanner), !pageSwitch);
        EXPECT_FALSE(shows(kTopBanner, true));
        EXPECT_EQ(shows(kPageBanner, true), pageSwitch);
    }
    pilot->Tap("banner_second/close");
    pilot->Step(3);
    EXPECT_FALSE(overlays::IsBannerShowing(AdNetwork::Second));
}

struct VideoOption {
    const char* name;
    const char* opener;  // of the page that has the button; null for the main city
    const char* button;
    int64_t (*holding)();  // what the video adds to
};

struct CityVideo : Ads, testing::WithParamInterface<VideoOption> {};

TEST_P(CityVideo, PaysAfterAFullVideoAndNotAfterAnEarlyClose) {
    const VideoOption option = GetParam();
    StartInCity([](services::Role& role) {
        role.cars.clear();
        role.gold = Money(0);
    });
    const auto ask = [&] {
        pilot->StepSeconds(6);  // free gold has a cooldown
        if (option.opener && !pilot->Sees(option.button)) pilot->Tap(option.opener);
        pilot->Tap(option.button);
    };
    const int64_t before = option.holding();
    for (int turn = 0; turn < 3; ++turn) {
        ask();
        SkipVideo(*pilot);
        EXPECT_EQ(option.holding(), before);
    }
    EXPECT_THAT(Requests(), testing::Not(testing::Contains(kFetch)));
    ask();
    WatchVideo(*pilot);
    EXPECT_GT(option.holding(), before);
}

const VideoOption kVideoOptions[] = {
    {"AutoMerge", nullptr, "btn_auto", []() -> int64_t { return AppData::AutoMergeTime; }},
    {"Crystals", nullptr, "btn_freezuanshi", []() -> int64_t { return AppData::CrystalNum; }},
    {"Gold", "sp_buy", "FreeGoldView/btn_get",
     []() -> int64_t { return std::stoll(AppData::CurGoldMoney.getStringValue()); }},
    {"SpeedUp", "sp_rocket", "AddSpeedView/btn_doubleget",
     []() -> int64_t { return AppData::GetRoleAttrCount(RoleAttrType::AddSpeedUpEndTime); }}};

INSTANTIATE_TEST_SUITE_P(Ads, CityVideo, testing::ValuesIn(kVideoOptions),
                         [](const auto& test) { return test.param.name; });

struct PageWithBanner : Ads, testing::WithParamInterface<const char*> {};

TEST_P(PageWithBanner, HasNoButtonBeneathIt) {
    LogIn();
    AppData::hSCResAdCpaMsg.isBannerOpen = AppData::hSCResAdCpaMsg.isTopBannerOpen = true;
    pilot->Open(GetParam());
    pilot->WaitForPage(GetParam());
    BaseCtrl::LoadAdByType(AdPlayType::Banner);
    pilot->StepSeconds(4);
    const float bannerTop = pilot->Find("banner_second/ground").h;
    for (const test::Sighting& seen : pilot->Nodes()) {
        if (seen.takesTouches && seen.h < 1000) {
            EXPECT_GE(seen.y - seen.h / 2, bannerTop) << seen.path;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ads, PageWithBanner,
                         testing::Values("MainCityView", "ShopView", "SignInView", "TaskView", "TurnTableView",
                                         "SelectCarView", "AddSpeedView", "AutoMergeView"));

TEST_F(Ads, TheFirstNetworksOtherKindsWorkToo) {
    LogIn();
    AdNet1Manager& network = AdNet1Manager::Instance();
    network.ShowAdByType(AdPlayType::Banner, {}, kPageBanner);
    network.LoadFullScreenVideoAd();
    pilot->Step(3);
    EXPECT_TRUE(overlays::IsBannerShowing(AdNetwork::First));

    std::optional<bool> completed;
    network.ShowFullScreenVideoAd([&](bool flag) { completed = flag; });
    WatchVideo(*pilot);
    EXPECT_EQ(completed, true);
    EXPECT_THAT(Requests(), ElementsAre());

    network.ShowNativeIntersititialAd();
    pilot->Tap("interstitial/title");
    EXPECT_FALSE(pilot->Sees("interstitial/title"));
}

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
    server.Serve("/DeviceIp/files.txt",
                 {"ipAdrees=" + server.Url("/up") + "\nDeviceId=no\nplatformId=true\n\nDeviceModel=true"});
    Settings settings = Settings::Current();
    settings.resourceUrl = server.Url("/");
    Settings::SetCurrent(settings);
    SDKManager::Instance()->StartRoutine(SDKManager::Instance()->UploadDeviceInfo());
    pilot->Step(10);
    EXPECT_EQ(server.Requests().back().target, "/up?platformId=Android");

    Utils::SendAndroidNotify("too", "early", 1);
    Utils::NotifyInit();
    Utils::SendAndroidNotify("title", "text", 60);
    ASSERT_EQ(Phone::Recorded("notifications").size(), 2u);
    EXPECT_EQ(Phone::Recorded("notifications")[1]["seconds"].AsInt(), 60);
}

}  // namespace
}  // namespace game
