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

// Between two outlines; 0 where they overlap.
float Distance(const std::vector<Vec2>& one, const std::vector<Vec2>& other) {
    float nearest = std::numeric_limits<float>::max();
    for (const Vec2& point : one) nearest = std::min(nearest, Distance(point, other));
    for (const Vec2& point : other) nearest = std::min(nearest, Distance(point, one));
    return nearest;
}

// The part of an anticlockwise outline that lies on the screen.
std::vector<Vec2> OnScreen(std::vector<Vec2> outline) {
    for (int side = 0; side < 4 && !outline.empty(); ++side) {
        const int axis = side / 2;
        const float edge = side % 2 ? Screen::Size()[axis] : 0;
        const auto inside = [&](Vec2 point) { return side % 2 ? point[axis] <= edge : point[axis] >= edge; };
        std::vector<Vec2> kept;
        for (size_t i = 0; i < outline.size(); ++i) {
            const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
            if (inside(a)) kept.push_back(a);
            if (inside(a) != inside(b)) kept.push_back(a + (b - a) * ((edge - a[axis]) / (b[axis] - a[axis])));
        }
        outline = std::move(kept);
    }
    float area = 0;  // twice it
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        area += a.x * b.y - a.y * b.x;
    }
    return area > 1 ? outline : std::vector<Vec2>{};  // what only touches an edge is not seen
}

// Corners, and the edges between them, by the corners' places in the list.
struct Shape {
    std::vector<Vec3> corners;
    std::vector<std::pair<uint32_t, uint32_t>> edges;
};

// The outline on the screen of what the camera draws of the shape: the part in front of it and short of the depth
// `sight`. That is the outline of the corners within those depths and of the points where edges cross them.
std::vector<Vec2> Outline(const Camera& camera, const Shape& shape, float sight) {
    const Vec3 eye = camera.GetNode().Position(), forward = camera.GetNode().Forward();
    std::vector<float> depths;
    std::vector<Vec2> onScreen;
    for (const Vec3& corner : shape.corners) {
        const float depth = depths.emplace_back(glm::dot(corner - eye, forward));
        if (depth >= camera.nearPlane && depth <= sight) onScreen.emplace_back(camera.WorldToScreen(corner));
    }
    for (const auto& [from, to] : shape.edges) {
        for (const float depth : {camera.nearPlane, sight}) {
            if ((depths[from] < depth) == (depths[to] < depth)) continue;
            const float share = (depth - depths[from]) / (depths[to] - depths[from]);
            onScreen.emplace_back(camera.WorldToScreen(glm::mix(shape.corners[from], shape.corners[to], share)));
        }
    }
    return onScreen.size() >= 3 ? OnScreen(Hull(onScreen)) : std::vector<Vec2>{};
}

// How many islands and balloons the race camera sees now: the outline of each, as drawn, must keep a few pixels from
// that of every road piece. The fog hides all beyond a depth in front of the camera, and is not as deep as the road is
// long; what lies behind the camera is cut off. Clouds may come as near as they like, but stay behind the road: the
// camera is above every piece that a cloud seems to touch, and the cloud wholly below it, so that every line of sight
// meets the piece first.
int ExpectSceneryClearOfTheRoad(int stage, int frame) {
    constexpr float kGap = 4, kSight = 92;  // pixels; and the depth where the fog ends
    const Camera& camera = *Camera::Main();
    struct Piece {
        Bounds bounds;
        std::vector<Vec2> outline;
    };
    std::vector<Piece> road;
    for (const MeshRenderer* piece : Scenes::Find("BattleManager/MapRoot")->GetAllInChildren<MeshRenderer>()) {
        const auto bounds = piece->WorldBounds();
        if (!bounds) continue;
        Shape box;
        for (uint32_t corner = 0; corner < 8; ++corner) {
            box.corners.emplace_back(corner & 1 ? bounds->max.x : bounds->min.x,
                                     corner & 2 ? bounds->max.y : bounds->min.y,
                                     corner & 4 ? bounds->max.z : bounds->min.z);
            for (const uint32_t axis : {1, 2, 4}) {
                if (!(corner & axis)) box.edges.emplace_back(corner, corner | axis);
            }
        }
        if (std::vector<Vec2> outline = Outline(camera, box, camera.farPlane); !outline.empty())
            road.push_back({*bounds, std::move(outline)});
    }

    // The sky's, and what the finish holds below it.
    int seen = 0;
    for (Node* root : Scenes::Roots()) {
        for (MeshRenderer* part : root->GetAllInChildren<MeshRenderer>()) {
            const std::string& name = part->GetNode().Name();
            const bool cloud = name == "cloud";
            if (!cloud && name != "island" && name != "balloon") continue;
            Shape drawn;
            const MeshData& mesh = part->mesh->Data();
            const Mat4 toWorld = part->GetNode().WorldMatrix();
            for (const Vec3& point : mesh.positions) drawn.corners.push_back(TransformPoint(toWorld, point));
            for (size_t i = 0; i < mesh.triangles.size(); ++i)
                drawn.edges.emplace_back(mesh.triangles[i], mesh.triangles[i % 3 == 2 ? i - 2 : i + 1]);
            const std::vector<Vec2> outline = Outline(camera, drawn, kSight);
            if (outline.empty()) continue;
            const Vec3 at = part->GetNode().Position();
            const auto where = [&] {
                return "stage " + std::to_string(stage) + ", frame " + std::to_string(frame) +
                       " of the drive: " + name + " at " + std::to_string(at.x) + " " + std::to_string(at.z);
            };
            if (cloud) {
                const float top = part->WorldBounds()->max.y;
                for (const Piece& piece : road) {
                    if (Distance(outline, piece.outline) > 0) continue;
                    EXPECT_LT(top, piece.bounds.min.y) << where();
                    EXPECT_GT(camera.GetNode().Position().y, piece.bounds.max.y) << where();
                }
                continue;
            }
            ++seen;
            for (const Piece& piece : road) EXPECT_GT(Distance(outline, piece.outline), kGap) << where();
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

// Ten stages to a test, by the first of them, on a screen of each shape the game is played on.
using ScreenAndStage = std::tuple<std::pair<int, int>, int>;

class IslandsOfStages : public Race, public testing::WithParamInterface<ScreenAndStage> {
protected:
    IslandsOfStages() : Race(std::get<0>(GetParam())) {}
};

std::string NameOf(const testing::TestParamInfo<ScreenAndStage>& info) {
    const auto& [screen, first] = info.param;
    return std::to_string(screen.first) + "x" + std::to_string(screen.second) + "_" + std::to_string(first);
}

INSTANTIATE_TEST_SUITE_P(From, IslandsOfStages,
                         testing::Combine(testing::Values(std::pair(750, 1334), std::pair(1080, 2400),
                                                          std::pair(1536, 2048)),
                                          testing::Range(1, 100, 10)),
                         NameOf);

// An island or a balloon lies far below the road, but the camera must not show it against the road or beside it as
// if it stood there; nor as it swings down at the finish.
TEST_P(IslandsOfStages, ShowThemClearOfTheRoad) {
    const int first = std::get<1>(GetParam());
    int framesWithAnIsland = 0, frames = 0;
    for (int stage = first; stage < first + 10; ++stage) {
        Start(stage);
        DriveUntil([&, driven = 0]() mutable {
            ++frames;
            framesWithAnIsland += ExpectSceneryClearOfTheRoad(stage, ++driven) > 0;
            return HasFailure();
        });
        if (HasFailure()) break;
        EXPECT_EQ(progress, 100) << "stage " << stage;
    }
    EXPECT_GT(framesWithAnIsland, frames / 20) << "the islands must still be seen";
}

// A revive lays the road again from the group of the crash, so what keeps clear of the road keeps clear of that one,
// and no longer of the first.
TEST_P(IslandsOfStages, ShowThemClearOfTheRoadLaidAgainAfterARevive) {
    const int stage = std::get<1>(GetParam()) + 5;
    Start(stage);
    DriveUntil([&] { return progress >= 45; });  // the camera leaps back to the start from there
    const std::vector<MapRoadGrid>& grids = Match().Road().mapInfo.mapGrids;
    const int middle = grids.at(grids.size() - 2).groupIndex / 2;
    const auto crash = std::ranges::find(grids, middle, &MapRoadGrid::groupIndex);
    ASSERT_GT(middle, 0) << "stage " << stage << " has too few groups";
    Match().Restart(static_cast<int>(crash - grids.begin()));
    CountDown();
    int framesWithAnIsland = 0, frames = 0;
    DriveUntil([&] {
        framesWithAnIsland += ExpectSceneryClearOfTheRoad(stage, ++frames) > 0;
        return HasFailure();
    });
    EXPECT_EQ(progress, 100);
    EXPECT_GT(framesWithAnIsland, frames / 20) << "the islands must still be seen";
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
