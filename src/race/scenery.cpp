#include "race/scenery.h"

#include <array>
#include <unordered_map>

#include "engine/physics/physics.h"
#include "engine/register.h"
#include "engine/render/lighting.h"
#include "engine/render/particles.h"
#include "engine/screen.h"
#include "race/camera_mgr.h"
#include "race/car_player_mgr.h"
#include "race/match_mgr.h"

namespace game {
namespace {

// Margins in world units: round the road, where the camera may stray from the middle line, and between the steps of
// its way.
constexpr float kMargin = 3, kStep = 1;

}  // namespace

// What is drawn of a road, and the middle line that the car will follow, as they stay until it is laid again.
struct LaidRoad {
    // Pieces are found by where a line of sight crosses the height of their top or bottom, in cells of the ground.
    static constexpr float kCell = 8;
    struct Level {
        float height;
        std::unordered_map<uint64_t, std::vector<uint32_t>> cells;  // the pieces with a face at that height
    };

    int layCount = -1;
    std::vector<Bounds> pieces;
    std::vector<Level> levels;
    std::vector<Vec3> line;

    static uint64_t Key(int x, int z) {
        return static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32 | static_cast<uint32_t>(z);
    }
    static int Cell(float at) { return static_cast<int>(std::floor(at / kCell)); }

    // Each piece is filed in every cell within the reach of the largest ball.
    LaidRoad(const MatchMgr& match, float largestRadius) : layCount(match.Road().layCount) {
        if (Node* root = BattleManager::Instance()->GetNode().Find("MapRoot")) {
            for (const MeshRenderer* piece : root->GetAllInChildren<MeshRenderer>()) {
                if (const auto bounds = piece->WorldBounds()) pieces.push_back(*bounds);
            }
        }
        const float reach = largestRadius + kMargin;
        for (uint32_t i = 0; i < pieces.size(); ++i) {
            for (const float height : {pieces[i].max.y, pieces[i].min.y}) {
                const auto found = std::ranges::find(levels, height, &Level::height);
                const size_t at = static_cast<size_t>(found - levels.begin());
                if (found == levels.end()) levels.push_back({height, {}});
                for (int x = Cell(pieces[i].min.x - reach); x <= Cell(pieces[i].max.x + reach); ++x) {
                    for (int z = Cell(pieces[i].min.z - reach); z <= Cell(pieces[i].max.z + reach); ++z) {
                        std::vector<uint32_t>& cell = levels[at].cells[Key(x, z)];
                        if (cell.empty() || cell.back() != i) cell.push_back(i);
                    }
                }
            }
        }

        // A gap has no piece but is jumped along its middle; the groups before a revive's are not laid at all, and the
        // revive's run-up is laid before the first of the rest.
        const auto middle = [](const MapRoadGrid& grid) {
            const Vec3 corner = grid.position;
            const float across = grid.width / 2;
            return grid.IsForward() ? std::array{corner - Vec3(across, 0, 0), corner - Vec3(across, 0, grid.length)}
                                    : std::array{corner - Vec3(0, 0, across), corner - Vec3(grid.length, 0, across)};
        };
        const std::vector<MapRoadGrid>& grids = match.Road().mapInfo.mapGrids;
        for (const MapRoadGrid& grid :
             std::span(grids).first(std::max<size_t>(grids.size(), 1) - 1)) {  // not the finish
            if (!grid.roadTrans && !(grid.IsGap() && !line.empty())) continue;
            std::ranges::copy(middle(grid), std::back_inserter(line));
        }
        if (const std::optional<MapRoadGrid>& runUp = match.Road().runUp) {
            const auto [from, to] = middle(*runUp);
            line.insert(line.begin(), {from, to});
        }
    }
};

namespace {

// The camera's way over the road from where the car is now, in steps, and as the sky sees it.
struct RoadAhead {
    struct Step {
        Vec3 eye;       // in the world
        Vec3 eyeInSky;  // in the sky's space
    };
    const LaidRoad& road;
    std::vector<Step> steps;
    Vec3 skyAcross;   // the sky's x axis in the world
    Quat cameraTurn;  // from the world into the camera's view

    RoadAhead(const LaidRoad& laid, const Node& sky) : road(laid) {
        const Ref<CarPlayerCtrl>& car = CarPlayerMgr::Instance().PlayerCar();
        const Vec3 from = car ? car->position() : MatchMgr::Instance()->GetStartPos();
        const std::vector<Vec3>& line = laid.line;
        size_t next = line.size();  // the first point of the line still ahead
        Vec3 start;
        float nearest = std::numeric_limits<float>::max();
        for (size_t i = 1; i < line.size(); ++i) {
            const Vec3 a = line[i - 1], along = line[i] - a;
            const float share =
                glm::clamp(glm::dot(from - a, along) / std::max(glm::dot(along, along), 1e-6f), 0.f, 1.f);
            const Vec3 foot = a + along * share;
            const float distance = glm::distance(Vec2(foot.x, foot.z), Vec2(from.x, from.z));
            if (distance >= nearest) continue;
            nearest = distance;
            next = i;
            start = foot;
        }

        const Vec3 cameraOffset = CameraMgr::Instance()->RunOffset();
        const Mat4 toSky = glm::inverse(sky.WorldMatrix());
        for (size_t i = next; i < line.size(); ++i) {
            const Vec3 a = i == next ? start : line[i - 1], leg = line[i] - a;
            const float length = glm::length(leg);
            for (float walked = 0; walked < length; walked += kStep) {
                Vec3 eye = a + leg * (walked / length) + cameraOffset;
                eye.y = std::max(a.y, 0.0f) + cameraOffset.y;
                steps.push_back({eye, TransformPoint(toSky, eye)});
            }
        }
        skyAcross = Vec3(sky.WorldMatrix()[0]);
        cameraTurn = Inverse(CameraMgr::RunRotation());
    }
};

// Of a ball in the camera's space, with the tangent of half the camera's height of view, and the depth at which the fog
// hides all. The fog thickens with the depth in front of the camera, not with the distance from it, so towards the
// sides and the top of the view more is drawn than a ball of sight round the camera would hold.
bool InView(float halfHeight, float sight, Vec3 seen, float radius) {
    const float high = seen.z * halfHeight;
    return seen.z > -radius && seen.z < sight + radius && std::abs(seen.x) < high * Screen::Aspect() + radius &&
           std::abs(seen.y) < high + radius;
}

// Whether from this eye the ball seems to touch a piece of road. From the camera, a point below the road seems to lie
// where its line of sight crosses the road's top or bottom, and a ball seems as much smaller there.
bool SeemsOnTheRoad(const LaidRoad& road, Vec3 eye, Vec3 seen, float radius) {
    for (const LaidRoad::Level& level : road.levels) {
        if (eye.y <= level.height || seen.y >= level.height) continue;
        const float share = (eye.y - level.height) / (eye.y - seen.y);
        const Vec3 crossing = eye + (seen - eye) * share;
        const auto cell = level.cells.find(LaidRoad::Key(LaidRoad::Cell(crossing.x), LaidRoad::Cell(crossing.z)));
        if (cell == level.cells.end()) continue;
        const float reach = radius * share + kMargin;
        for (const uint32_t index : cell->second) {
            const Bounds& piece = road.pieces[index];
            if (crossing.x > piece.min.x - reach && crossing.x < piece.max.x + reach &&
                crossing.z > piece.min.z - reach && crossing.z < piece.max.z + reach) {
                return true;
            }
        }
    }
    return false;
}

// For how many steps of the camera's way the child, at this place across from the camera, is seen before it has been
// passed, if it is never seen near the road meanwhile.
std::optional<int> KeepsClear(const Node& sky, Vec3 place, float radius, float halfHeight, float sight,
                              const RoadAhead& ahead) {
    const Vec3 base = sky.ToWorld({0, place.y, place.z});
    int inView = 0;
    for (const RoadAhead::Step& step : ahead.steps) {
        if (step.eyeInSky.z >= place.z) return inView;  // passed: it comes round again elsewhere
        const Vec3 seen = base + ahead.skyAcross * (step.eyeInSky.x + place.x);
        if (!InView(halfHeight, sight, ahead.cameraTurn * (seen - step.eye), radius)) continue;
        ++inView;
        if (SeemsOnTheRoad(ahead.road, step.eye, seen, radius)) return std::nullopt;
    }
    return inView;
}

// Round where the template put it across from the camera, further out or in, a little ahead or behind, or on the other
// side: of the places that keep clear, the one seen longest. Without one it waits for its next round.
void Place(const SkyScenery& scenery, Node& child, ClearOfRoad& clear, const RoadAhead& road) {
    struct Move {
        float out, ahead;
        bool over;
        float Cost() const { return std::abs(out) + std::abs(ahead) / 2 + (over ? 20 : 0); }
    };
    static const std::vector<Move> kMoves = [] {
        std::vector<Move> moves;
        for (const bool over : {false, true})
            for (float out = -8; out <= 24; out += 4)
                for (float ahead = -30; ahead <= 30; ahead += 10) moves.push_back({out, ahead, over});
        std::ranges::stable_sort(moves, {}, &Move::Cost);  // of two seen as long, the nearer wins
        return moves;
    }();

    const Node& sky = scenery.GetNode();
    const Vec3 eye = sky.ToLocal(scenery.camera->GetNode().Position());
    if (!clear.homeAcross) clear.homeAcross = child.LocalPosition().x - eye.x;
    const float home = std::abs(*clear.homeAcross), side = *clear.homeAcross < 0 ? -1.0f : 1.0f;
    const float radius = clear.Radius() * child.LocalScale().x, along = child.LocalPosition().z;
    const float halfHeight = std::tan(Radians(scenery.camera->fieldOfView) / 2);
    std::optional<Vec3> best;
    int longest = -1;
    for (const Move& move : kMoves) {
        const Vec3 place((move.over ? -side : side) * (home + move.out), child.LocalPosition().y, along + move.ahead);
        // It must stay in its round, ahead of the camera.
        if (place.z <= eye.z || place.z >= eye.z + scenery.size.y) continue;
        const std::optional<int> seen = KeepsClear(sky, place, radius, halfHeight, scenery.fogEnd, road);
        if (seen && *seen > longest) best = place, longest = *seen;
    }
    child.SetActive(best.has_value());
    if (best) child.SetLocalPosition({eye.x + best->x, best->y, best->z});
}

}  // namespace

REGISTER_COMPONENT(SkyScenery)
REGISTER_COMPONENT(ClearOfRoad)
REGISTER_COMPONENT(PropAnchor)
REGISTER_COMPONENT(Obstacle)

void SkyScenery::OnAfterFrame() {
    RenderSettings::fog = {true, FogMode::Linear, camera->backgroundColor, fogStart, fogEnd};

    const Vec3 eye = GetNode().ToLocal(camera->GetNode().Position());
    const Vec3 sideways(across_ ? eye.x - *across_ : 0, 0, 0);
    across_ = eye.x;
    const Vec3 center = eye + kForward * (size.y / 2);

    // Only the normal race knows its road.
    const Ref<MatchMgr> race = MatchMgr::Instance();
    const MatchMgr* match = race && race->curRaceMode && CameraMgr::Instance() ? race.Get() : nullptr;
    const bool newRoad = match ? !road_ || road_->layCount != match->Road().layCount : road_ != nullptr;
    if (!match) {
        road_.reset();
    } else if (newRoad) {
        road_ = std::make_shared<const LaidRoad>(*match, LargestRadius());
    }
    std::unique_ptr<const RoadAhead> ahead;
    for (Node* child : GetNode().Children()) {
        const float laps = std::round((child->LocalPosition().z - center.z) / size.y);
        if (laps != 0 || sideways.x != 0)
            child->SetLocalPosition(child->LocalPosition() + sideways - kForward * laps * size.y);
        ClearOfRoad* clear = child->Get<ClearOfRoad>();
        if (!clear || !match || (laps == 0 && !newRoad)) continue;
        if (!ahead) ahead = std::make_unique<const RoadAhead>(*road_, GetNode());
        Place(*this, *child, *clear, *ahead);
    }

    // The children were placed for the camera's way while it follows the car; once it swings down at the finish, what
    // it then sees near the road is left out until it comes round again.
    if (!match || !CameraMgr::Instance()->IsSwingingDown()) return;
    const Vec3 from = camera->GetNode().Position();
    for (Node* child : GetNode().Children()) {
        ClearOfRoad* clear = child->Get<ClearOfRoad>();
        if (clear && child->IsActiveSelf() &&
            SeemsOnTheRoad(*road_, from, child->Position(), clear->Radius() * child->LocalScale().x))
            child->SetActive(false);
    }
}

float SkyScenery::LargestRadius() {
    float largest = 0;
    for (Node* child : GetNode().Children()) {
        if (ClearOfRoad* clear = child->Get<ClearOfRoad>())
            largest = std::max(largest, clear->Radius() * child->LocalScale().x);
    }
    return largest;
}

void SkyScenery::OnDisable() {
    RenderSettings::fog = {};
    across_.reset();
    road_.reset();
}

float ClearOfRoad::Radius() {
    if (radius_) return *radius_;
    float reach = 0;
    for (const MeshRenderer* part : GetNode().GetAllInChildren<MeshRenderer>()) {
        if (!part->mesh) continue;
        const Mat4 toNode = part->GetNode().MatrixTo(GetNode());
        for (const Vec3& point : part->mesh->Data().positions)
            reach = std::max(reach, glm::length(TransformPoint(toNode, point)));
    }
    return *(radius_ = reach);
}

// Not on enabling: a piece is shown before it is put in its place.
void PropAnchor::OnAfterFrame() {
    const Ref<BattleManager> race = BattleManager::Instance();
    if (!race || (copy_ && placement_ == GetNode().PlacementVersion())) return;
    placement_ = GetNode().PlacementVersion();
    if (!copy_) copy_ = prop->Copy(&race->GetNode());
    copy_->SetPosition(GetNode().Position());
    copy_->SetRotation(GetNode().Rotation());
    copy_->SetActive(true);
}

void PropAnchor::OnDisable() {
    const Ref<Node> left = std::exchange(copy_, nullptr);
    if (!left) return;
    for (ParticleSystem* particles : left->GetAllInChildren<ParticleSystem>()) particles->Stop();
    left->Destroy(linger);
}

void GroundShadow::OnAfterFrame() {
    constexpr float kHeadroom = 0.6f, kReach = 6, kLift = 0.04f;
    const Node& car = *GetNode().Parent();
    const LayerMask ground =
        LayerMask::Of(Layers::Find(BattleDefine::kRoadLayer)) | LayerMask::Of(BattleDefine::kFinishLayer);
    const auto hit = Physics::Raycast({car.Position() + kUp * kHeadroom, -kUp}, kReach, ground);
    GetNode().Get<Renderer>()->SetEnabled(hit.has_value());
    if (!hit) return;
    GetNode().SetPosition(hit->point + hit->normal * kLift);
    GetNode().SetRotation(LookRotation(-hit->normal, car.Forward()));
}

}  // namespace game
