/*
 * Runs whole races frame by frame on small stages built for the purpose or on the game's own, with
 * presses posted as input, and checks the car's state, its place and the reported progress and
 * endings. The car drives towards negative z and a press drifts it left, towards negative x. A
 * press lasts until its release is posted, so tests that race several times lift the finger
 * between races. The plain tests at the end check revive rules, buffs and rewards without a scene.
 */
#include "data/tables/stage_reward.h"
#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "race/race_fixture.h"
#include "ui/base_ctrl.h"
#include "ui/guide_state.h"

namespace test {
namespace {

using testing::ElementsAre;

TEST_F(Race, ASceneStartedAloneRacesStageTenWithoutACountdown) {
    StepSeconds(1);
    EXPECT_EQ(Match().mapLevel, 10);
    EXPECT_FALSE(countdownDue);
    EXPECT_EQ(Car().m_eState, CarState::Move);
}

TEST_F(Race, TheCarCrossesJointsLevelAndDriftsAQuarterTurnOnAPress) {
    // The joints lie 20, 25 and 32 along the road, and the height is checked in each frame, so a
    // bump at any that the car crosses would fail.
    Start(AddStage({{Forward(20, 40), Forward(5, 40), Forward(7, 40), Forward(200, 40)}}));
    for (int frame = 0; frame < 180; ++frame) {
        Step();
        ASSERT_EQ(Car().m_eState, CarState::Move);
        ASSERT_NEAR(Car().position().y, 0, 0.01f);
    }
    EXPECT_FLOAT_EQ(Car().CurMoveSpeed, 12);
    EXPECT_LT(glm::distance(Camera::Main()->GetNode().Position() - Car().position(), Vec3(12.878f, 20, 12.878f)),
              0.01f);

    std::vector<std::string> sounds;
    // Subscribed only now, so the list holds nothing from the start of the race, just what the
    // release and the drift play.
    AudioSource::onAnyPlay += {this, [&](const AudioClip& clip) { sounds.emplace_back(clip.Name()); }};
    Car().OnUp();
    Step(2);
    EXPECT_EQ(Car().m_eState, CarState::Move) << "it heads back already";

    const Vec3 before = Car().position();
    Input::PostMouseButton(0, true, {});
    Step();
    EXPECT_EQ(Car().m_eState, CarState::DriftLeft);
    EXPECT_TRUE(Scenes::Find("shache_yanwu01"));
    StepUntil([] { return Car().m_eState == CarState::Move; });
    // Equal distances forward and to the left are a quarter circle with a radius of about 4.8. The
    // heading ends at 270, a quarter turn to the left of 0.
    EXPECT_LT(glm::distance(Car().position() - before, Vec3(-4.8f, 0, -4.8f)), 0.4f);
    EXPECT_NEAR(Car().GetNode().EulerAngles().y, 270, 0.1f);
    EXPECT_FALSE(Scenes::Find("shache_yanwu01"));
    EXPECT_THAT(sounds, ElementsAre("drift01"));
}

// Pressed 4.5 into a corner 8 wide, the first car's arc ends beyond its far side; that of a car of level 15 is over a
// quarter shorter and ends on the road.
TEST_F(Race, ABetterCarTurnsTighterAndHoldsALatePressThatTheFirstCarRunsWideOn) {
    const int stage = AddStage({{Forward(60, 8), Left(60, 8)}});
    std::map<int, float> arcs;
    for (const int car : {1, 15}) {
        AppData::selectCarLevel = car;
        Start(stage);
        const float corner = GridAt(1).position.z;
        // z falls as the car advances, so this is 4.5 past the corner's start, with 3.5 of its
        // width left for the arc.
        ASSERT_TRUE(StepUntil([&] { return Car().position().z <= corner - 4.5f; }));
        const Vec3 pressed = Car().position();
        Input::PostMouseButton(0, true, {});
        Step();
        ASSERT_TRUE(StepUntil([] { return Car().m_eState != CarState::DriftLeft; }));
        arcs[car] = pressed.z - Car().position().z;
        StepUntil([&] { return endings > 0; }, 8);
        // Lifted before the next car races, or its press would not be a new one.
        Input::PostMouseButton(0, false, {});
        EXPECT_EQ(progress == 100, car == 15) << "car " << car;
    }
    EXPECT_LT(arcs[15], arcs[1] * 0.75f);
}

// Many players hold the finger down through the 3-2-1: once the car starts, it drifts as for a press made then, which
// it takes up as soon as it has the speed to drift. A finger lifted before the start counts for nothing.
TEST_F(Race, AFingerDownThroughTheCountdownDriftsAsOnePutDownAtTheStart) {
    const int stage = AddStage({{Forward(20, 40), Forward(200, 40)}});
    const auto driveAway = [&](const std::function<void()>& duringCountdown, const std::function<void()>& atStart) {
        Load(stage);
        EXPECT_TRUE(StepUntil([&] { return countdownDue; }));
        // Cleared by hand, so that the next run waits for its own countdown and not for the flag
        // of this one.
        countdownDue = false;
        duringCountdown();
        StepSeconds(0.5);
        // Ends the countdown from the test, so `duringCountdown` surely comes before the start and
        // `atStart` right after it. All runs are then measured after the same 45 frames and can be
        // compared by place.
        EventManager::Brocast(EventConst::EVENT_BATTLEDAOJISHIEND);
        atStart();
        Step(45);
        const Vec3 place = Car().position();
        Input::PostMouseButton(0, false, {});
        Step();
        return place;
    };
    const auto nothing = [] {};
    const auto mouseDown = [] { Input::PostMouseButton(0, true, {}); };
    const Vec3 pressedAtStart = driveAway(nothing, mouseDown);
    EXPECT_LT(pressedAtStart.x, Match().GetStartPos().x - 3) << "it drifts left, though it has no speed yet";

    const struct {
        const char* finger;
        std::function<void()> duringCountdown;
        bool drifts;
    } cases[] = {
        {"held", mouseDown, true},
        {"held and moved",
         [&] {
             // Movement of the finger between press and start must not be taken for a lift.
             mouseDown(), Step(), Input::PostTouch(0, TouchPhase::Moved, {9, 9});
         },
         true},
        {"lifted", [&] { mouseDown(), Step(), Input::PostMouseButton(0, false, {}); }, false},
    };
    for (const auto& [finger, duringCountdown, drifts] : cases) {
        const Vec3 place = driveAway(duringCountdown, nothing);
        if (drifts) {
            EXPECT_LT(glm::distance(place, pressedAtStart), 0.01f) << finger;
        } else {
            EXPECT_NEAR(place.x, Match().GetStartPos().x, 0.01f) << finger;
        }
    }
}

TEST_F(Race, APressInTheAirTakesEffectOnLanding) {
    Start(AddStage({{Forward(30, 40), Forward(12, 40, 0, kRamp), Forward(4, 40, 0, kGap), Forward(60, 40)}}));
    ASSERT_TRUE(StepUntil([] { return Car().m_eState == CarState::Fly; }));
    EXPECT_GT(Car().position().y, 1);
    // The car stays in flight until it lands, and the press must be kept until then: the first
    // state after Fly has to be the drift, not Move.
    Input::PostMouseButton(0, true, {});
    StepUntil([] { return Car().m_eState != CarState::Fly; });
    EXPECT_EQ(Car().m_eState, CarState::DriftLeft);
    EXPECT_NEAR(Car().position().x, -20, 0.3f);
}

TEST_F(Race, ABarrierStopsTheCarAndEndsTheRaceJustShortOfAFinish) {
    Start(AddStage({{Forward(600, 4), Forward(2, 4, 0, kBarrier)}}));
    ASSERT_TRUE(StepUntil([] { return Car().m_eState == CarState::WaitDie; }));
    const Vec3 place = Car().position();
    EXPECT_EQ(progress, 99);
    // A car waiting for its end takes no more input, so this press may not move it. The ending
    // comes between 0.4 and 0.6 seconds after the stop, and only once.
    Input::PostMouseButton(0, true, {});
    StepSeconds(0.4);
    EXPECT_EQ(endings, 0);
    EXPECT_LT(glm::distance(Car().position(), place), 0.01f);
    StepSeconds(0.2);
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(progress, 96);
}

TEST_F(Race, AFinishAtTheEdgeOfAWideRoadStillReportsAHundred) {
    Start(AddStage({{Forward(60, 40), Left(60, 40)}}));
    DriveToTheEnd(-9.5f);
    EXPECT_EQ(progress, 100);
    // The road's last stretch runs left, a heading of 270, so 90 means that the car faces back the
    // way it came.
    EXPECT_NEAR(Car().GetNode().EulerAngles().y, 90, 1) << "it has spun round";
    EXPECT_LT(glm::distance(Camera::Main()->GetNode().EulerAngles(), Vec3(8, 162, 0)), 0.1f);

    Load(1);
    StepUntil([&] { return countdownDue; });
    Step();
    EXPECT_EQ(progress, 0) << "the next race starts afresh";
}

TEST_F(Race, EveryWornTrailHasItsEffect) {
    for (const ItemBean& item : DataManager::INSTANCE.itemContainer().list()) {
        if (item.type != static_cast<int>(ItemKind::Effect)) continue;
        // Chosen before Start, so that the car has it on from the beginning. The item's `desc` is
        // the name by which its effect is looked up in the scene.
        wornItem = item.id;
        Start(1);
        StepSeconds(1);
        EXPECT_TRUE(Scenes::Find(item.desc)) << item.desc;
    }
}

// Shows each step that the car asks for, for half a second.
struct PatientGuide : BasePageCtrl, IGuide {
    PatientGuide() { EventManager::AddListener(EventConst::EVENT_GUIDEFRAME, Delegate(this, &PatientGuide::OnStep)); }
    void OpenUI() override {}
    void Awake(Node&) override {}
    bool IsPlaying() const override { return true; }
    // `until` is set only after a step has been stored, so `steps` is never empty while this is
    // true, and NowFrameId may read its last entry.
    bool HoldsInput() const override { return Time::Now() < until; }
    // Else waits for the next hold point, as the guide of the first race does.
    int NowFrameId() const override {
        if (HoldsInput()) return steps.back();
        // After the half second it asks for 1102 first, then 1103, and 0 once both have been
        // shown.
        return steps.empty() ? 1102 : steps.back() == 1102 ? 1103 : 0;
    }

    void OnStep(int step) {
        const Vec3 place = CarPlayerMgr::Instance().PlayerCar()->position();
        // A step that is reported again neither counts twice nor extends the hold. While it is
        // still held, the farthest the car has strayed from where it stopped is kept in `moved`.
        if (!steps.empty() && steps.back() == step) {
            if (NowFrameId() == step) moved = std::max(moved, glm::distance(place, heldAt));
            return;
        }
        steps.push_back(step);
        heldAt = place;
        until = Time::Now() + 0.5;
    }

    std::vector<int> steps;
    double until = 0;
    Vec3 heldAt;
    float moved = 0;
};

TEST_F(Race, TheGuideWinsStageOneAndStopsAtBothHoldPointsEvenWithLongFrames) {
    // At a speed of 12 a frame of 0.29 seconds covers almost 3.5 units, so the car could jump over
    // a hold point between two frames. A new guide is registered for each length and starts with
    // no steps.
    for (const double frame : {1.0 / 60, 0.23, 0.29}) {
        const auto& guide = PageCtrlManager::Instance().Register<PatientGuide>("GuideView");
        Start(1);
        frameTime = frame;
        StepUntil([&] { return endings > 0; });
        EXPECT_EQ(progress, 100) << frame;
        EXPECT_THAT(guide.steps, ElementsAre(1102, 1103));
        EXPECT_LT(guide.moved, 0.01f);
    }
}

TEST(ReviveRules, TheFirstRuleForTheLevelDecidesAndBadOnesAreSkipped) {
    // A rule is the first level, the last level and the least progress. "1,2" is too short and
    // "a,14,0" has no number in front, so both are skipped, while the extra 9 in the last does no
    // harm.
    const auto rules = RaceNormalReiviveData::Parse("15,75,40;1,2;a,14,0;70,3000,35,9;");
    const struct {
        int level, progress;
        // Level 75 fits both rules, and the first decides: 35 is below its 40, though the second
        // would allow it. Level 76 falls to the second alone. Levels 14 and 3001 have no rule and
        // get no offer, even at 99.
        bool offered;
    } cases[] = {{14, 99, false}, {15, 39, false}, {15, 40, true}, {75, 35, false}, {76, 35, true}, {3001, 99, false}};
    for (const auto& [level, progress, offered] : cases) {
        EXPECT_EQ(RaceNormalReiviveData::Allows(rules, level, progress), offered) << level << " at " << progress;
    }
}

TEST(Buffs, ABoostRampsUpHoldsAndReturnsAndASecondOneProlongsIt) {
    CarBuff buffs;
    float speed = 0;
    Vec3 direction(0, 0, -1);
    const auto after = [&](int eighths) {
        // An eighth of a second is exact in binary, so the steps add up without rounding and
        // speeds can be compared for equality.
        for (int i = 0; i < eighths; ++i) buffs.Simulate(0.125f, speed, direction);
        return speed;
    };
    buffs.AddBuff(CarBuffType::AddSpeed, 1, 0.0f, 8.0f);
    EXPECT_EQ(after(4), 4);
    EXPECT_EQ(after(9), 8);

    buffs.AddBuff(CarBuffType::PingPongSpeed, 0.25f, 8.0f, 10.0f, 2);
    EXPECT_EQ(after(1), 9);
    EXPECT_EQ(after(15), 10);
    // Added two seconds into the first boost, which with its ramps of 0.25 and hold of 2 would be
    // over after 2.5. The speed is still 10 at 33 eighths, or 4.125 seconds, and back at 8 by
    // 4.375. It never goes above 10, so boosts do not add up.
    buffs.AddBuff(CarBuffType::PingPongSpeed, 0.25f, 8.0f, 10.0f, 2);
    EXPECT_EQ(after(17), 10);
    EXPECT_EQ(after(2), 8);

    buffs.AddBuff(CarBuffType::ChangeMoveDir, 1, direction, Vec3(-1, 0, 0));
    after(4);
    // Stops the turn although it was added under another type. The direction stays at the halfway
    // mix, which is not brought back to length 1.
    buffs.StopBuff(CarBuffType::Invail);
    after(4);
    EXPECT_EQ(direction, Vec3(-0.5f, 0, -0.5f));
}

TEST(RaceReward, IsReckonedInSinglePrecision) {
    // Exact sums would give 290 and 1920. The nearest single-precision values to 0.29 and 0.96 lie
    // just below them, and the fraction is dropped, which costs one. A half is exact, so the last
    // case loses nothing.
    EXPECT_EQ(StageReward(Money(1000), 29, 1).getStringValue(), "289");
    EXPECT_EQ(StageReward(Money(1000), 96, 2).getStringValue(), "1919");
    EXPECT_EQ(StageReward(Money(1000), 50, 60).getStringValue(), "30000");
}

}  // namespace
}  // namespace test
