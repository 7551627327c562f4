/*
 * Plays races through the pilot, from the city to the result page and back, and checks pages,
 * scene and the server's snapshot on the way. The tests build on Racing, whose steps go in order:
 * ArriveAtStage launches the game with a prepared role, EnterRace opens the race from the city,
 * DriveTo steers, and Verdict reads the result. A car that nobody steers leaves the road, which is
 * how the tests lose a race. The parameterised fixtures repeat these steps over several screens
 * and stages.
 */
#include "core/audio_manager.h"
#include "data/data_manager.h"
#include "device/overlays.h"
#include "device/phone.h"
#include "engine/scenes.h"
#include "journeys/ads.h"
#include "pilot/journey.h"
#include "race/driver.h"
#include "race/match_mgr.h"
#include "race/scenery.h"

namespace game {
namespace {

using testing::ElementsAre;

struct Racing : test::Journey {
    void ArriveAtStage(int stage, int topLevel = 1) {
        // Has to be set before the game is stepped on to its login, where the new role is made.
        Launch().Services().PrepareNewRoles([=](services::Role& role) {
            role.guideDone = 12;
            // The race offered is the one after the last cleared, so stage 20 needs 19 cleared. A
            // lost race must leave it at 19.
            role.clearedStage = stage - 1;
            role.topLevel = topLevel;
        });
        pilot->WaitForPage("SignInView");
        pilot->Tap("SignInView/btn_close");
        ExpectToBeInTheCity();
    }

    void ExpectToBeInTheCity() {
        // A page still on its way out or a lock would swallow the next tap, so the city has to
        // stand alone and unlocked.
        EXPECT_TRUE(pilot->StepUntil(
            [&] { return pilot->Pages() == std::vector<std::string>{"MainCityView"} && !pilot->Locked(); }));
        EXPECT_FALSE(Scenes::IsLoaded("DriftScene"));
    }

    void EnterRace() {
        pilot->Tap("entergame");
        pilot->WaitForPage("FightView");
        pilot->Step(5);
    }

    void DriveTo(int progress) {
        test::Driver driver;
        // The comma steers on every frame before the progress is checked. A failed assertion
        // leaves only this method, not the test that called it.
        ASSERT_TRUE(pilot->StepUntil(
            [&] { return driver.Steer(), CarPlayerMgr::Instance().GetCurProgress() >= progress; }, 60));
    }

    // Stage 20 offers a revive from 40 percent on.
    void CrashIntoAnOffer() {
        ArriveAtStage(20);
        EnterRace();
        // Well past the 40 percent. Nobody steers from here on, so the car crashes and the offer
        // opens.
        DriveTo(55);
        pilot->WaitForPage("ReviveView");
    }

    std::string Verdict() {
        pilot->WaitForPage("GameOverView");
        return pilot->Text("@_lbl_result");
    }
};

TEST_F(Racing, ATapOnTheCityWhileTheRaceLoadsOpensNothingOverIt) {
    ArriveAtStage(2);
    // Both places are looked up before the first tap, so the second tap lands where the task
    // button was even though the race is already loading.
    for (const Vec2& point : {pilot->Find("entergame").Center(), pilot->Find("btn_task").Center()}) {
        pilot->Press(point);
        pilot->Release(point);
        pilot->Step();
    }
    pilot->StepSeconds(1);
    EXPECT_THAT(pilot->Pages(), ElementsAre("MainCityView", "FightView"));
}

TEST_F(Racing, AWinAfterTheCountdownPaysAndOpensTheNextStage) {
    ArriveAtStage(1);
    EnterRace();
    EXPECT_EQ(pilot->Text("FightView/@_lbl_guanNum"), "第1关");
    pilot->StepSeconds(1.5);
    EXPECT_TRUE(pilot->Sees("@_sp_timer"));
    // The countdown is still running, so the car must not have set off.
    EXPECT_EQ(CarPlayerMgr::Instance().PlayerCar()->m_eState, CarState::Invalid);

    DriveTo(100);
    EXPECT_EQ(Verdict(), "成功");
    EXPECT_EQ(pilot->Text("GameOverView/@_lbl_guanNum"), "第 1 关");
    EXPECT_EQ(pilot->Text("@_lbl_getmoney"), "金币x164");
    // Read before the tap, so that the reward falls between the two snapshots.
    const Money before = pilot->Services().Snapshot().gold;
    pilot->Tap("btn_doubleget");
    test::WatchVideo(*pilot);
    ExpectToBeInTheCity();
    // Despite the button's name the video pays three times the amount: 3 * 164 = 492.
    EXPECT_EQ(pilot->Toast(), "获得金币x492");
    const int gained = std::stoi((Money(pilot->Services().Snapshot().gold) -= before).getStringValue());
    // Accepts 492 to 532: the reward itself and up to 40 on top.
    EXPECT_NEAR(gained, 492 + 20, 20) << "the garage earns meanwhile";

    EnterRace();
    EXPECT_EQ(pilot->Text("FightView/@_lbl_guanNum"), "第2关");
    EXPECT_EQ(pilot->Text("@_lbl_jindu"), "0%");
}

TEST_F(Racing, AnEarlyCrashGetsNoOfferAndARefusedRewardCanBeAskedForAgain) {
    ArriveAtStage(20);
    EnterRace();
    // The car goes off the road before 40 percent, so the result comes without a revive page.
    EXPECT_EQ(Verdict(), "失败");
    // Meets the request of the first tap. The page has to stay usable, so that the second tap can
    // ask again.
    pilot->Services().RefuseNext();
    pilot->Tap("GameOverView/btn_get");
    pilot->StepSeconds(1);
    pilot->Tap("GameOverView/btn_get");
    ExpectToBeInTheCity();
    EXPECT_EQ(pilot->Services().Snapshot().clearedStage, 19);
}

TEST_F(Racing, AVideoRevivesTheCarHoweverSlowTheServerIs) {
    CrashIntoAnOffer();
    pilot->Services().DelayReplies(2);
    pilot->Tap("ReviveView/btn_doubleget");
    test::WatchVideo(*pilot);
    // Less than the delay of 2 seconds, so the race has to go on before the server's reply is in.
    pilot->StepSeconds(1);
    EXPECT_THAT(pilot->Pages(), ElementsAre("MainCityView", "FightView"));
    // The car goes on along the road and is not put back to the start.
    EXPECT_GT(CarPlayerMgr::Instance().GetCurProgress(), 25);
    DriveTo(100);
    EXPECT_EQ(Verdict(), "成功");
}

TEST_F(Racing, AnOfferLeftAloneRunsOut) {
    CrashIntoAnOffer();
    for (const char* secondsLeft : {"3", "2", "1"}) {
        EXPECT_EQ(pilot->Text("ReviveView/@_lbl_num"), secondsLeft);
        // A little over a second, so that each look falls safely into the next number of the
        // count.
        pilot->StepSeconds(1.1);
    }
    EXPECT_EQ(Verdict(), "失败");
    pilot->Tap("GameOverView/btn_get");
    ExpectToBeInTheCity();
}

TEST_F(Racing, AnOfferRunsOutWhenThereIsNoVideo) {
    // Neither network has a video, so the tap cannot start one and the offer has to end as a loss,
    // not hang.
    SupplyOf(AdNetwork::First) = SupplyOf(AdNetwork::Second) = AdSupply::Nothing;
    CrashIntoAnOffer();
    pilot->Tap("ReviveView/btn_doubleget");
    EXPECT_EQ(Verdict(), "失败");
}

TEST_F(Racing, AnOfferRunsOutWhenTheVideoBreaksOffWithoutAWord) {
    CrashIntoAnOffer();
    AppData::hSCResAdCpaMsg.ad_vedio_type_ary = {1, 1};
    SupplyOf(AdNetwork::Second) = AdSupply::BrokenVideos;
    pilot->Tap("ReviveView/btn_doubleget");
    // Makes sure that a video did start; otherwise this would only repeat the case without one.
    ASSERT_TRUE(pilot->StepUntil(overlays::IsVideoShowing));
    EXPECT_EQ(Verdict(), "失败");
}

TEST_F(Racing, AVideoClosedEarlyLosesTheRace) {
    CrashIntoAnOffer();
    pilot->Tap("ReviveView/btn_doubleget");
    test::SkipVideo(*pilot);
    EXPECT_EQ(Verdict(), "失败");
}

TEST_F(Racing, TheCarChosenIsTheCarThatRaces) {
    ArriveAtStage(1, 3);
    // Gives the name of the car shown once the page has settled. A distance of 0 moves nothing and
    // only reads the name.
    const auto swipe = [&](float distance) {
        pilot->Drag({375, 720}, {375 + distance, 720}, 40);
        pilot->StepSeconds(1);
        return pilot->Text("SelectCarView/@_lbl_carname");
    };
    pilot->Tap("refresh");
    pilot->WaitForPage("SelectCarView");
    EXPECT_TRUE(pilot->Sees("@_obj_useing/label"));
    EXPECT_EQ(swipe(-200), "皮卡 Lv.4");
    EXPECT_TRUE(pilot->Sees("@_obj_unlock/label"));
    EXPECT_FALSE(pilot->Sees("btn_choose"));
    // Back from the locked car of level 4 to the player's own of level 3; the next swipe reaches
    // level 2.
    swipe(200);
    EXPECT_EQ(swipe(200), "小甲虫 Lv.2");
    pilot->Tap("btn_choose");
    ExpectToBeInTheCity();

    pilot->Tap("refresh");
    pilot->WaitForPage("SelectCarView");
    // Opened again, the page has to start at the car chosen before.
    EXPECT_EQ(swipe(0), "小甲虫 Lv.2");
    pilot->Tap("SelectCarView/btn_close");
    EnterRace();
    pilot->Step(10);
    EXPECT_TRUE(Scenes::Find("CarRoot/saiche02"));
}

TEST_F(Racing, ARaceThatLacksItsRoadOrCarReturnsToTheCity) {
    ArriveAtStage(1);
    DataManager& tables = DataManager::INSTANCE;
    // Copies of the rows that the first stage uses. Adding them back under the same id puts the
    // damaged row in place of the good one.
    CarBean car = tables.carContainer().Get(10001);
    RoadBean road = tables.roadContainer().Get(1);
    car.model = "missing";
    road.block2 = "987654";
    const std::function<void()> damages[] = {[&] { tables.carContainer().Add(car); },
                                             [&] { tables.roadContainer().Add(road); }};
    for (const auto& damage : damages) {
        damage();
        pilot->StepSeconds(4);
        pilot->Tap("entergame");
        pilot->Step(20);
        EXPECT_EQ(pilot->Toast(), "赛道加载失败，请稍后再试");
        ExpectToBeInTheCity();
    }
}

TEST_F(Racing, AfterTheLastStageThePlayerIsToldSo) {
    // A hundred stages are cleared, and there is no road for the next.
    ArriveAtStage(101);
    pilot->Tap("entergame");
    pilot->Step(20);
    EXPECT_EQ(pilot->Toast(), "已通过全部关卡，敬请期待新赛道！");
    ExpectToBeInTheCity();
}

TEST_F(Racing, ALostConnectionInMidRaceEndsInAWorkingCity) {
    ArriveAtStage(2);
    EnterRace();
    DriveTo(30);
    pilot->Services().DropConnections();
    // The game has logged in again and greets the player as after a fresh start; the race and its
    // music must be gone by then.
    pilot->WaitForPage("SignInView");
    EXPECT_FALSE(Common::audio().Background->IsPlaying());
    pilot->Tap("SignInView/btn_close");
    ExpectToBeInTheCity();

    // A whole second race shows that nothing left over from the broken one gets in the way.
    EnterRace();
    DriveTo(100);
    EXPECT_EQ(Verdict(), "成功");
}

// Every frame from the end of a race to the result page shows the one or the other: the race, or the result page's
// sky over the whole screen. Between the two lay frames of bare sky, a flash after a race on a dark one.
struct EndOfARace : Racing, testing::WithParamInterface<std::pair<int, int>> {
    // The size has to be set before Launch opens the screen.
    EndOfARace() { std::tie(options.width, options.height) = GetParam(); }

    void ExpectNoBareFrameUntilTheResult() {
        for (int frame = 0; frame < 300; ++frame) {
            const auto sky = pilot->TryFind("GameOverView/sky");
            const bool covered = sky && sky->w >= options.width && sky->h >= options.height;
            // While the race's scene is loaded, the frame counts as showing the race. Once it is
            // gone, the sky has to cover the screen in that same frame.
            if (!Scenes::IsLoaded("DriftScene")) {
                ASSERT_TRUE(covered) << "frame " << frame << " shows neither the race nor the result";
                // Unlocked input means that the result page is fully there, which ends the check;
                // 300 frames are the limit.
                if (!pilot->Locked()) return;
            }
            pilot->Step();
        }
        FAIL() << "the race never gave way to the result page";
    }
};
INSTANTIATE_TEST_SUITE_P(Screens, EndOfARace,
                         testing::Values(std::pair(750, 1334), std::pair(1080, 2400), std::pair(1536, 2048)));

TEST_P(EndOfARace, GivesWayToTheResultWithoutABareFrame) {
    ArriveAtStage(1);
    EnterRace();
    ASSERT_TRUE(pilot->StepUntil([] {
        // The car may not exist yet in the first frames, hence the test before its state is read.
        const Ref<CarPlayerCtrl>& car = CarPlayerMgr::Instance().PlayerCar();
        return car && (car->m_eState == CarState::WaitDie || car->m_eState == CarState::Die);
    })) << "without steering, off the road at the first turn";
    // Stands in for Verdict, whose wait would step over the very frames to be checked.
    ExpectNoBareFrameUntilTheResult();
    EXPECT_EQ(pilot->Text("@_lbl_result"), "失败");
    pilot->Tap("GameOverView/btn_get");
    ExpectToBeInTheCity();

    EnterRace();
    test::Driver driver;
    ASSERT_TRUE(pilot->StepUntil([&] { return driver.Steer(), CarPlayerMgr::Instance().FinishState(); }, 60));
    ExpectNoBareFrameUntilTheResult();
    EXPECT_EQ(pilot->Text("@_lbl_result"), "成功");
}

// A barrier must not stand where a drift and the moment after it carry the car: the middle of each barrier keeps 5
// from every place the car passes then, on the stages that have barriers next to their turns.
struct BarriersOfStage : Racing, testing::WithParamInterface<int> {};
INSTANTIATE_TEST_SUITE_P(Stages, BarriersOfStage, testing::Values(8, 13, 28, 40, 52, 59));

TEST_P(BarriersOfStage, StandClearOfTheDrifts) {
    ArriveAtStage(GetParam());
    EnterRace();
    test::Driver driver;
    std::vector<Vec2> drifting;
    // Starts above the limit of 30, so that nothing is recorded before the first drift.
    int sinceDrift = 100;
    ASSERT_TRUE(pilot->StepUntil(
        [&] {
            driver.Steer();
            const CarPlayerCtrl& car = *CarPlayerMgr::Instance().PlayerCar();
            const bool drifts = car.m_eState == CarState::DriftLeft || car.m_eState == CarState::DriftRight;
            sinceDrift = drifts ? 0 : sinceDrift + 1;
            // Records the drift itself, where the count is 0, and the 29 frames after it. Height
            // is left out; only x and z matter on the road.
            if (sinceDrift < 30) drifting.push_back({car.position().x, car.position().z});
            return CarPlayerMgr::Instance().GetCurProgress() >= 100;
        },
        60));
    const auto barriers = BattleManager::Instance()->GetNode().GetAllInChildren<Obstacle>();
    // Without barriers the loop below would check nothing and still pass.
    ASSERT_FALSE(barriers.empty());
    for (const Obstacle* barrier : barriers) {
        // The middle lies 1 along the barrier's own x axis from its node, so the offset is turned
        // with it: unrotated at (10, 0, 20), the middle is (11, 0, 20).
        const Vec3 middle = barrier->GetNode().Position() + barrier->GetNode().Rotation() * Vec3(1, 0, 0);
        for (const Vec2& place : drifting)
            EXPECT_GT(glm::distance(place, Vec2(middle.x, middle.z)), 5) << middle.x << " " << middle.z;
    }
}

}  // namespace
}  // namespace game
