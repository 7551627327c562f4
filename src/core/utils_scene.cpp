// The helpers of Utils that work on nodes, models and cameras.
#include "core/my_tools.h"
#include "engine/animator.h"
#include "engine/component_type.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scenes.h"
#include "resources/combin_perfab.h"
#include "resources/resource_manager.h"

namespace game {

Component* Utils::AddComponent(AnyNode go, std::string_view assembly, std::string_view classname) {
    const ComponentType* type = ComponentType::Named(classname);
    // A null node gives null only while no module is named; with one named, an unknown type throws
    // below before the node is looked at.
    if (assembly.empty() && (!type || !go)) return nullptr;
    if (!type) throw std::invalid_argument(fmt::format("there is no component {}.{}", assembly, classname));
    for (Component* component : go->Components()) {
        // The match is on the registered type itself, not a dynamic_cast as in Utils::Add, which
        // also accepts derived components.
        if (ComponentType::Of(*component) == type) return component;
    }
    return &go->Attach(type->create());
}

void Utils::SetObjectLayer(AnyNode unit, int layer) {
    if (unit) unit->SetLayerOfTree(layer);
}

void Utils::SetObjectLayer(AnyNode unit, std::string_view layerStr) { SetObjectLayer(unit, Layers::Find(layerStr)); }

void Utils::TrimChild(AnyNode go, bool IsImmediate) { MyTools::DestroyChildren(go, IsImmediate); }

void Utils::ClearChild(AnyNode go) {
    // Counts down from the last child, so the indices still to come stay valid even if Destroy
    // shortens the list at once. A null node counts as having no children.
    for (int i = go ? go->ChildCount() : 0; i-- > 0;) go->Child(i).Destroy();
}

Node* Utils::AddItemToParent(AnyNode parentobj, std::string_view PrefabName) {
    // With no resource manager, no template set or no template of that name, the chain falls
    // through to null and nothing is copied.
    CombinPerfab* templates = Common::res ? Common::res->combinPerfab().Get() : nullptr;
    const Node* original = templates ? templates->GetPerfabByName(PrefabName) : nullptr;
    if (!original) return nullptr;
    Node& item = original->Copy(parentobj);
    item.ResetLocalPlacement();
    // Without a parent there is no layer to take over, so the copy keeps the one it has.
    if (parentobj) item.SetLayer(parentobj->Layer());
    return &item;
}

void Utils::SetAnimatorValue(AnyNode go, int value) {
    if (Animator* animator = go->Get<Animator>()) animator->SetInteger("state", value);
}

float Utils::GetAnimatorClipLength(AnyNode go, std::string_view key) {
    return MyTools::GetClipLength(go->Get<Animator>(), key);
}

float Utils::PlayAnimatorClip(AnyNode go, std::string_view key) {
    const float length = GetAnimatorClipLength(go, key);
    // The animator is used without a null test of its own, so this relies on GetClipLength giving
    // no positive length when there is none.
    if (length > 0) go->Get<Animator>()->Play(key);
    return length;
}

float Utils::GetNormalizedTime(const Animator* anim) { return anim ? anim->NormalizedTime() : 0; }

float Utils::GetModelHeight(AnyNode obj) {
    for (const auto* skin : obj->GetAllInChildren<SkinnedMeshRenderer>(Search::All)) {
        // The first skin hung on this bone settles the answer: if it has no bounds the result is
        // 0, and later skins are not tried.
        if (!skin->rootBone || skin->rootBone->Name() != "Bip001 Pelvis") continue;
        const std::optional<Bounds> bounds = skin->WorldBounds();
        return bounds ? std::abs(bounds->Size().y) : 0;
    }
    return 0;
}

Camera& Utils::CameraNamed(std::string_view name) {
    const Node* node = Scenes::Find(name);
    if (Camera* camera = node ? node->Get<Camera>() : nullptr) return *camera;
    throw std::runtime_error(fmt::format("there is no camera \"{}\"", name));
}

Vec3 Utils::ChangeItemPosToUI(AnyNode obj, const Camera& to) {
    // The screen point keeps the z that "Camera" gave it, unlike in Change3DPosTo2DPOS.
    return to.ScreenToWorld(CameraNamed("Camera").WorldToScreen(obj->Position()));
}

Vec3 Utils::Change2DPosTo3DPOS(Vec3 target_v3, float z, const Camera& camera_2d, const Camera& camera_3d) {
    // A screen point fixes only a line of sight in the 3D world; z picks the point on it.
    return camera_3d.ScreenRay(camera_2d.WorldToScreen(target_v3)).At(z);
}

Vec3 Utils::Change3DPosTo2DPOS(Vec3 target_v3, const Camera& camera_2d, const Camera& camera_3d) {
    // The depth seen by camera_3d is dropped for 0, so only the place on the screen carries over.
    return camera_2d.ScreenToWorld({Vec2(camera_3d.WorldToScreen(target_v3)), 0});
}

}  // namespace game
