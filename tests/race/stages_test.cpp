#include "engine/render/renderer.h"
#include "engine/screen.h"
#include "race/race_fixture.h"
#include "race/scenery.h"

namespace test {
namespace {

// The outline of the points on the screen, anticlockwise.
std::vector<Vec2> Hull(std::vector<Vec2> points) {
    std::ranges::sort(points, [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    const auto turnsLeft = [](Vec2 a, Vec2 b, Vec2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) > 0;
    };
    std::vector<Vec2> hull;
    for (int pass = 0; pass < 2; ++pass) {
        const size_t base = hull.size();
        for (const Vec2& point : points) {
            while (hull.size() >= base + 2 && !turnsLeft(hull[hull.size() - 2], hull.back(), point)) hull.pop_back();
            hull.push_back(point);
        }
        hull.pop_back();
        std::ranges::reverse(points);
    }
    return hull;
}

// From the point to the outline; 0 inside it.
float Distance(Vec2 point, const std::vector<Vec2>& outline) {
    bool inside = true;
    float nearest = std::numeric_limits<float>::max();
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], edge = outline[(i + 1) % outline.size()] - a;
        inside = inside && edge.x * (point.y - a.y) - edge.y * (point.x - a.x) >= 0;
        const float share = glm::clamp(glm::dot(point - a, edge) / std::max(glm::dot(edge, edge), 1e-6f), 0.f, 1.f);
        nearest = std::min(nearest, glm::distance(point, a + edge * share));
    }
    return inside ? 0 : nearest;
}

// How many islands the race camera sees now; each must keep a few pixels from every road piece it can see.
int ExpectIslandsClearOfTheRoad(int stage) {
    constexpr float kGap = 4, kSight = 92;  // pixels; and the end of the fog
    const Camera& camera = *Camera::Main();
    const Vec3 eye = camera.GetNode().Position();
    std::vector<std::vector<Vec2>> road;
    for (const MeshRenderer* piece : Scenes::Find("BattleManager/MapRoot")->GetAllInChildren<MeshRenderer>()) {
        const auto bounds = piece->WorldBounds();
        if (!bounds) continue;
        std::vector<Vec2> corners;
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 at(corner & 1 ? bounds->max.x : bounds->min.x, corner & 2 ? bounds->max.y : bounds->min.y,
                          corner & 4 ? bounds->max.z : bounds->min.z);
            const Vec3 onScreen = camera.WorldToScreen(at);
            if (onScreen.z > 0) corners.emplace_back(onScreen);
        }
        if (corners.size() == 8) road.push_back(Hull(corners));
    }
    int seen = 0;
    for (Node* island : Scenes::Find("Sky")->Children()) {
        const ClearOfRoad* clear = island->Get<ClearOfRoad>();
        if (!clear || !island->IsActive()) continue;
        const float radius = clear->radius * island->LocalScale().x;
        const Vec3 center = island->Position();
        const Vec3 onScreen = camera.WorldToScreen(center);
        if (glm::distance(eye, center) > kSight + radius || onScreen.z <= 0) continue;
        const float seenRadius =
            glm::distance(Vec2(onScreen), Vec2(camera.WorldToScreen(center + camera.GetNode().Right() * radius)));
        if (!Rect{-Vec2(seenRadius), Screen::Size() + seenRadius}.Contains(onScreen)) continue;
        ++seen;
        for (const std::vector<Vec2>& piece : road) {
            EXPECT_GT(Distance(onScreen, piece), seenRadius + kGap)
                << "stage " << stage << ": an island at " << center.x << " " << center.z;
        }
    }
    return seen;
}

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

// An island lies far below the road, but the camera must not show it against the road or beside it as if it stood
// there.
TEST_P(Stages, ShowTheirIslandsClearOfTheRoad) {
    int framesWithAnIsland = 0, frames = 0;
    for (int stage = GetParam(); stage < GetParam() + 10; ++stage) {
        Start(stage);
        DriveUntil([&] {
            ++frames;
            framesWithAnIsland += ExpectIslandsClearOfTheRoad(stage) > 0;
            return Car().m_eState == CarState::Finish || HasFailure();
        });
    }
    EXPECT_GT(framesWithAnIsland, frames / 10) << "the islands must still be seen";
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
