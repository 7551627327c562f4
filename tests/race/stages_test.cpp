#include "race/race_fixture.h"

namespace test {
namespace {

// Ten stages to a test, by the first of them.
class Stages : public Race, public testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(From, Stages, testing::Range(1, 100, 10), testing::PrintToStringParamName());

TEST_P(Stages, CanAllBeWonWithTheFirstCarWhichLeavesTheRoadOnlyAtGaps) {
    for (int stage = GetParam(); stage < GetParam() + 10; ++stage) {
        Start(stage);
        int flights = 0;
        DriveUntil([&, wasFlying = false]() mutable {
            const bool flying = Car().m_eState == CarState::Fly;
            flights += !std::exchange(wasFlying, flying) && flying;
            return false;
        });
        EXPECT_EQ(progress, 100) << "stage " << stage;
        EXPECT_EQ(flights, std::ranges::count_if(Match().Road().mapInfo.mapGrids, &MapRoadGrid::IsGap));
        EXPECT_EQ(endings, 1);
    }
}

TEST_P(Stages, CanBeWonAtThirtyFramesASecondAndWithTheLastCarButNotUnsteered) {
    const int stage = GetParam() + 9;
    frameTime = 1.0 / 30;
    for (const int car : {1, 30}) {
        AppData::selectCarLevel = car;
        Start(stage);
        DriveToTheEnd();
        EXPECT_EQ(progress, 100) << "car " << car;
    }
    Start(stage);
    EXPECT_TRUE(StepUntil([&] { return endings > 0; }, 12));
    EXPECT_LT(progress, 40);
}

}  // namespace
}  // namespace test
