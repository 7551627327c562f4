#include "race/scenery.h"

#include "engine/physics/physics.h"
#include "engine/register.h"
#include "engine/render/lighting.h"
#include "engine/render/particles.h"
#include "race/match_mgr.h"

namespace game {

REGISTER_COMPONENT(SkyScenery)
REGISTER_COMPONENT(PropAnchor)
REGISTER_COMPONENT(Obstacle)

void SkyScenery::OnAfterFrame() {
    RenderSettings::fog = {true, FogMode::Linear, camera->backgroundColor, fogStart, fogEnd};

    const Vec3 eye = GetNode().ToLocal(camera->GetNode().Position());
    const Vec3 sideways(across_ ? eye.x - *across_ : 0, 0, 0);
    across_ = eye.x;
    const Vec3 center = eye + kForward * (size.y / 2);
    for (Node* child : GetNode().Children()) {
        const float laps = std::round((child->LocalPosition().z - center.z) / size.y);
        if (laps != 0 || sideways.x != 0)
            child->SetLocalPosition(child->LocalPosition() + sideways - kForward * laps * size.y);
    }
}

void SkyScenery::OnDisable() {
    RenderSettings::fog = {};
    across_.reset();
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
