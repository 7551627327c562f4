#include "race/scenery.h"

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

// The road as the camera will pass over it: what is drawn of it, and the middle line that the car will follow.
struct RoadAhead {
    std::vector<Bounds> pieces;
    std::vector<Vec3> track;  // from the car on
    Vec3 cameraOffset;        // from the car
    Quat cameraTurn;          // from the world into the camera's view

    static RoadAhead Measure(const MatchMgr& match) {
        RoadAhead road;
        if (Node* root = BattleManager::Instance()->GetNode().Find("MapRoot")) {
            for (const MeshRenderer* piece : root->GetAllInChildren<MeshRenderer>()) {
                if (const auto bounds = piece->WorldBounds()) road.pieces.push_back(*bounds);
            }
        }

        // A gap has no piece but is jumped along its middle; the groups before a revive's are not laid at all.
        std::vector<Vec3> line;
        const std::vector<MapRoadGrid>& grids = match.Road().mapInfo.mapGrids;
        for (const MapRoadGrid& grid :
             std::span(grids).first(std::max<size_t>(grids.size(), 1) - 1)) {  // not the finish
            if (!grid.roadTrans && !(grid.IsGap() && !line.empty())) continue;
            const Vec3 corner = grid.position;
            const float middle = grid.width / 2;
            line.push_back(grid.IsForward() ? corner - Vec3(middle, 0, 0) : corner - Vec3(0, 0, middle));
            line.push_back(grid.IsForward() ? corner - Vec3(middle, 0, grid.length)
                                            : corner - Vec3(grid.length, 0, middle));
        }
        const Ref<CarPlayerCtrl>& car = CarPlayerMgr::Instance().PlayerCar();
        const Vec3 from = car ? car->position() : match.GetStartPos();
        float nearest = std::numeric_limits<float>::max();
        for (size_t i = 1; i < line.size(); ++i) {
            const Vec3 a = line[i - 1], along = line[i] - a;
            const float share =
                glm::clamp(glm::dot(from - a, along) / std::max(glm::dot(along, along), 1e-6f), 0.f, 1.f);
            const Vec3 foot = a + along * share;
            const float distance = glm::distance(Vec2(foot.x, foot.z), Vec2(from.x, from.z));
            if (distance >= nearest) continue;
            nearest = distance;
            road.track.assign(line.begin() + static_cast<ptrdiff_t>(i), line.end());
            road.track.insert(road.track.begin(), foot);
        }
        road.cameraOffset = CameraMgr::Instance()->RunOffset();
        road.cameraTurn = Inverse(CameraMgr::RunRotation());
        return road;
    }
};

// Of a ball in the camera's space.
bool InView(const Camera& camera, Vec3 seen, float radius) {
    const float high = seen.z * std::tan(Radians(camera.fieldOfView) / 2);
    return seen.z > -radius && std::abs(seen.x) < high * Screen::Aspect() + radius && std::abs(seen.y) < high + radius;
}

// For how many steps of the camera's way the child, at this place across from the camera, is seen before it has been
// passed, if it is never seen near the road meanwhile. From the camera, a point below the road seems to lie where its
// line of sight crosses the road's top or bottom, and a ball seems as much smaller there.
std::optional<int> KeepsClear(const Node& sky, Vec3 place, float radius, const Camera& camera, float range,
                              const RoadAhead& road) {
    constexpr float kMargin = 3, kStep = 1;
    int inView = 0;
    for (size_t i = 1; i < road.track.size(); ++i) {
        const Vec3 a = road.track[i - 1], leg = road.track[i] - a;
        for (float walked = 0; walked < glm::length(leg); walked += kStep) {
            Vec3 eye = a + glm::normalize(leg) * walked + road.cameraOffset;
            eye.y = std::max(a.y, 0.0f) + road.cameraOffset.y;
            const Vec3 eyeInSky = sky.ToLocal(eye);
            if (eyeInSky.z >= place.z) return inView;  // passed: it comes round again elsewhere
            const Vec3 seen = sky.ToWorld({eyeInSky.x + place.x, place.y, place.z});
            if (glm::distance(eye, seen) > range + radius || !InView(camera, road.cameraTurn * (seen - eye), radius))
                continue;
            ++inView;
            for (const Bounds& piece : road.pieces) {
                for (const float height : {piece.max.y, piece.min.y}) {
                    if (eye.y <= height || seen.y >= height) continue;
                    const float share = (eye.y - height) / (eye.y - seen.y);
                    const Vec3 crossing = eye + (seen - eye) * share;
                    const float reach = radius * share + kMargin;
                    if (crossing.x > piece.min.x - reach && crossing.x < piece.max.x + reach &&
                        crossing.z > piece.min.z - reach && crossing.z < piece.max.z + reach) {
                        return std::nullopt;
                    }
                }
            }
        }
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
    std::optional<Vec3> best;
    int longest = -1;
    for (const Move& move : kMoves) {
        const Vec3 place((move.over ? -side : side) * (home + move.out), child.LocalPosition().y, along + move.ahead);
        // It must stay in its round, ahead of the camera.
        if (place.z <= eye.z || place.z >= eye.z + scenery.size.y) continue;
        const std::optional<int> seen = KeepsClear(sky, place, radius, *scenery.camera, scenery.fogEnd, road);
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
    const int builds = match ? match->Road().builds : -1;
    const bool newRoad = std::exchange(roadBuilds_, builds) != builds;
    std::optional<RoadAhead> road;
    for (Node* child : GetNode().Children()) {
        const float laps = std::round((child->LocalPosition().z - center.z) / size.y);
        if (laps != 0 || sideways.x != 0)
            child->SetLocalPosition(child->LocalPosition() + sideways - kForward * laps * size.y);
        ClearOfRoad* clear = child->Get<ClearOfRoad>();
        if (!clear || !match || (laps == 0 && !newRoad)) continue;
        if (!road) road = RoadAhead::Measure(*match);
        Place(*this, *child, *clear, *road);
    }
}

void SkyScenery::OnDisable() {
    RenderSettings::fog = {};
    across_.reset();
    roadBuilds_ = -1;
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
