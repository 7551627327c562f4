/*
 * Steers whole races by pressing and releasing one finger, and checks the figures of DriftMotion
 * without a scene. A race goes through EnterRace, which sets the stage and waits for the start,
 * then Drive, which steers by the planes of the road, and then Collect, which leaves through the
 * result page. Drive needs the road of a running race, and Collect must end in the city before
 * another race can be entered. Whether a race was won is judged by the stage count on the server.
 */
#include <set>

#include "data/data_manager.h"
#include "engine/scenes.h"
#include "pilot/journey.h"
#include "race/drift/drift_scene.h"

namespace test {
namespace {

using namespace game;
using testing::ElementsAre;

// One fixed point will do, since the moments of pressing and releasing do the steering.
const Vec2 kFinger{375, 400};

struct DriftRace : Journey {
    // Set in the constructor, as the options must be ready before a test starts the game.
    DriftRace() { options.raceDriver = "drift"; }

    // Looked up anew at each call and null outside a race, so callers that may outlast the scene
    // must check it.
    static DriftScene* Scene() {
        Node* node = Scenes::Find("DriftScene");
        return node ? node->Get<DriftScene>() : nullptr;
    }

    void EnterRace(int clearedStage) {
        pilot->Services().EditRole([&](services::Role& role) { role.clearedStage = clearedStage; });
        pilot->StepSeconds(0.2);
        pilot->Tap("entergame");
        ASSERT_TRUE(pilot->StepUntil([] { return Scene() && Scene()->GameState() == DriftScene::Game_Start; }));
    }

    // Presses and releases so that each drift ends on the middle of the next leg. Gives the states the car was in.
    std::set<CarStates> Drive() {
        std::vector<float> middles;
        int dir = PlaneObj::kAlongX;
        for (const auto& plane : PlaneMgr::Instance().planes) {
            // The exchange stores the new direction while comparing it with the old, so only a
            // plane where the road turns gets past. From here on dir is the direction after the
            // turn.
            if (std::exchange(dir, plane->PlaneObj().dir) == plane->PlaneObj().dir) continue;
            const Vec3 corner = plane->Plane()->LocalPosition();
            // Measured along the leg that leads up to the turn, where the car runs towards
            // negative x or positive z. A corner at x = -20 on a road 4 wide gives 22.
            middles.push_back(plane->Width() / 2 + (dir == PlaneObj::kAlongZ ? -corner.x : corner.z));
        }

        std::set<CarStates> states;
        size_t turns = 0;
        pilot->StepUntil(
            [&] {
                if (!Scene()) return true;
                const CarFight& car = *Scene()->Car();
                states.insert(car.CarState());
                const Vec3 body = car.Body()->LocalPosition();
                // Legs alternate between x and z, starting with x, so an odd count means both that
                // the finger is down and that z is the axis to watch.
                const bool down = turns % 2 == 1;
                // Acts one radios early, the room the drift itself takes. For a middle of 22 and a
                // radios of 0.30625, the press comes once x has reached about -21.7.
                if (turns < middles.size() && (down ? body.z : -body.x) + car.Motion().radios >= middles[turns]) {
                    down ? pilot->Release(kFinger) : pilot->Press(kFinger);
                    ++turns;
                }
                // Goes on after the last turn, so that the states up to the end of the scene are
                // gathered too.
                return false;
            },
            180);
        // An odd number of turns leaves the finger down, which would disturb the taps that follow.
        pilot->Release(kFinger);
        return states;
    }

    // Collects the reward, and tells whether the server has counted a win.
    bool Collect() {
        // Read before the button is tapped, for comparison with the count after it.
        const int before = pilot->Services().Snapshot().clearedStage;
        pilot->WaitForPage("GameOverView", 60);
        pilot->Tap("GameOverView/btn_get");
        pilot->StepSeconds(1);
        EXPECT_THAT(pilot->Pages(), ElementsAre("MainCityView"));
        return pilot->Services().Snapshot().clearedStage > before;
    }
};

TEST(DriftMotion, FollowsFromTheRoadSpeedInSinglePrecision) {
    const DriftMotion motion(35000, true);
    EXPECT_EQ(motion.radios, 0.30625f);
    EXPECT_EQ(motion.speed, 0.04374999925f);
    // 4810/349 is about 13.78, and 90 divided by it about 6.5301. The exact comparison also pins
    // the rounding.
    EXPECT_EQ(motion.driftFrameAngle, 90 / (4810.0f / 349));
    EXPECT_NEAR(motion.driftFrameAngle, 6.5301, 5e-5);
    EXPECT_EQ(motion.notContainsCarFrameMax, 92);

    EXPECT_EQ(DriftMotion(35000, false).radios, 5);
    EXPECT_THROW(DriftMotion(0, true), std::runtime_error);
}

TEST_F(DriftRace, TheFirstTenStagesAreWonInARowWithTheirJumps) {
    StartInCity();
    std::set<CarStates> states;
    for (int stage = 1; stage <= 10; ++stage) {
        EnterRace(stage);
        EXPECT_EQ(Scene()->DriftLevel(), stage);
        // Gathered over all ten races, so a single stage need not show each state.
        states.merge(Drive());
        EXPECT_TRUE(Collect()) << stage;
    }
    using enum CarStates;
    EXPECT_THAT(states, testing::IsSupersetOf({State_Down_Drift, State_Up_Drift, State_Fly, State_Over}));
    EXPECT_FALSE(states.contains(State_Drop));
}

TEST_F(DriftRace, ACarThatIsNotSteeredFallsAndLoses) {
    StartInCity();
    EnterRace(0);
    EXPECT_TRUE(pilot->StepUntil([] { return Scene()->Car()->CarState() == CarStates::State_Drop; }));
    EXPECT_FALSE(Collect());
}

TEST_F(DriftRace, AFingerHeldThroughTheCountdownDriftsFromTheStart) {
    StartInCity();
    pilot->Tap("entergame");
    ASSERT_TRUE(pilot->StepUntil([] { return Scene() && Scene()->Car() && Scene()->Car()->IsCarLoad(); }));
    // Makes sure that the press falls into the countdown, or the test would prove nothing.
    ASSERT_NE(Scene()->GameState(), DriftScene::Game_Start);
    pilot->Press(kFinger);
    ASSERT_TRUE(pilot->StepUntil([] { return Scene()->GameState() == DriftScene::Game_Start; }));
    // The car takes up the held finger in the frame after the start.
    pilot->Step();
    EXPECT_EQ(Scene()->Car()->CarState(), CarStates::State_Down_Drift);
}

TEST_F(DriftRace, QuickTapsNeverMakeTheCarJump) {
    StartInCity();
    EnterRace(4);
    const CarFight& car = *Scene()->Car();
    for (int frame = 0; frame < 200 && car.CarState() != CarStates::State_Drop; ++frame) {
        const Vec3 before = car.Body()->LocalPosition();
        // Frames 0, 14 and 22 press, while 7, 11 and 21 release, so a press may follow a release
        // after a single frame.
        if (frame % 7 == 0 || frame % 11 == 0) frame % 2 ? pilot->Release(kFinger) : pilot->Press(kFinger);
        pilot->Step();
        // A step may be at most 3.5 times the speed, which leaves room for a drift but not for a
        // leap across the road.
        ASSERT_LT(glm::distance(before, car.Body()->LocalPosition()), 3.5f * car.Motion().speed) << frame;
    }
}

TEST_F(DriftRace, AMissingTemplateOrAStartOverAGapEndsOnTheResultPage) {
    StartInCity();
    GridresBean plain = DataManager::INSTANCE.gridresContainer().Get(1);
    // Both names are tried in one session, so the first failure must also leave the city fit for
    // another race.
    for (const char* name : {"nowhere", "undefined"}) {
        plain.name = name;
        DataManager::INSTANCE.gridresContainer().Add(plain);
        pilot->Tap("entergame");
        EXPECT_FALSE(Collect()) << name;
    }
}

TEST_F(DriftRace, ANewcomersGuideGoesOnAfterARaceThatNeverHoldsTheCar) {
    StartInCity([](services::Role& role) { role.guideDone = 0; });
    EnterRace(0);
    Drive();
    // Collect is not used, as it expects the city to be the only page open.
    pilot->Tap("GameOverView/btn_get");
    pilot->Tap("sp_buy");
    EXPECT_TRUE(pilot->StepUntil([&] { return pilot->Sees("@_sp_dragf"); }));
}

}  // namespace
}  // namespace test
