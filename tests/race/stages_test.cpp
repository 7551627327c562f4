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

// Adds where the camera draws the line from one point to the other: its part in front of the camera and short of the
// depth `sight`, on the screen.
void AddDrawn(const Camera& camera, Vec3 from, Vec3 to, float sight, std::vector<Vec2>& onScreen) {
    const float depth = camera.WorldToScreen(from).z, deeper = camera.WorldToScreen(to).z - depth;
    float first = 0, last = 1;  // of the way from one to the other
    if (deeper == 0) {
        if (depth < camera.nearPlane || depth > sight) return;
    } else {
        const float atNear = (camera.nearPlane - depth) / deeper, atSight = (sight - depth) / deeper;
        first = std::max(first, std::min(atNear, atSight));
        last = std::min(last, std::max(atNear, atSight));
        if (first > last) return;
    }
    for (const float share : {first, last}) onScreen.emplace_back(camera.WorldToScreen(glm::mix(from, to, share)));
}

// The outline on the screen of what is drawn of the lines, each a pair of points.
std::vector<Vec2> Outline(const Camera& camera, const std::vector<Vec3>& lines, float sight) {
    std::vector<Vec2> onScreen;
    for (size_t i = 0; i + 1 < lines.size(); i += 2) AddDrawn(camera, lines[i], lines[i + 1], sight, onScreen);
    return onScreen.size() >= 3 ? OnScreen(Hull(onScreen)) : std::vector<Vec2>{};
}

// How many islands the race camera sees now; the outline of each, as drawn, must keep a few pixels from that of every
// road piece. The fog hides all beyond a depth in front of the camera, and is not as deep as the road is long; what
// lies behind the camera is cut off.
int ExpectIslandsClearOfTheRoad(int stage, int frame) {
    constexpr float kGap = 4, kSight = 92;  // pixels; and the depth where the fog ends
    const Camera& camera = *Camera::Main();
    std::vector<std::vector<Vec2>> road;
    for (const MeshRenderer* piece : Scenes::Find("BattleManager/MapRoot")->GetAllInChildren<MeshRenderer>()) {
        const auto bounds = piece->WorldBounds();
        if (!bounds) continue;
        std::vector<Vec3> edges;
        for (int corner = 0; corner < 8; ++corner) {
            for (const int axis : {1, 2, 4}) {
                if (corner & axis) continue;
                for (const int end : {corner, corner | axis}) {
                    edges.emplace_back(end & 1 ? bounds->max.x : bounds->min.x, end & 2 ? bounds->max.y : bounds->min.y,
                                       end & 4 ? bounds->max.z : bounds->min.z);
                }
            }
        }
        if (std::vector<Vec2> outline = Outline(camera, edges, camera.farPlane); !outline.empty())
            road.push_back(std::move(outline));
    }
    int seen = 0;
    for (Node* island : Scenes::Find("Sky")->Children()) {
        if (!island->Get<ClearOfRoad>() || !island->IsActive()) continue;
        std::vector<Vec3> edges;
        for (const MeshRenderer* part : island->GetAllInChildren<MeshRenderer>()) {
            const MeshData& mesh = part->mesh->Data();
            for (size_t i = 0; i < mesh.triangles.size(); ++i) {
                const uint32_t next = mesh.triangles[i % 3 == 2 ? i - 2 : i + 1];
                edges.push_back(part->GetNode().ToWorld(mesh.positions[mesh.triangles[i]]));
                edges.push_back(part->GetNode().ToWorld(mesh.positions[next]));
            }
        }
        const std::vector<Vec2> outline = Outline(camera, edges, kSight);
        if (outline.empty()) continue;
        ++seen;
        for (const std::vector<Vec2>& piece : road) {
            EXPECT_GT(Distance(outline, piece), kGap)
                << "stage " << stage << ", frame " << frame << " of the drive: an island at " << island->Position().x
                << " " << island->Position().z;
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

// An island lies far below the road, but the camera must not show it against the road or beside it as if it stood
// there.
TEST_P(IslandsOfStages, ShowThemClearOfTheRoad) {
    const int first = std::get<1>(GetParam());
    int framesWithAnIsland = 0, frames = 0;
    for (int stage = first; stage < first + 10; ++stage) {
        Start(stage);
        DriveUntil([&, driven = 0]() mutable {
            ++frames;
            framesWithAnIsland += ExpectIslandsClearOfTheRoad(stage, ++driven) > 0;
            return Car().m_eState == CarState::Finish || HasFailure();
        });
    }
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
