/*
 * Keeps enabled renderers in a roster, gives them materials of their own on demand, and tells
 * listeners when one enters or leaves the cameras' view.
 */
#include "engine/render/renderer.h"

#include "engine/register.h"
#include "engine/render/camera.h"
#include "engine/roster.h"

namespace platform {

Material& Renderer::OwnMaterial() {
    // The count is 0 without a material, so a missing one is made, a shared one cloned and a sole
    // one kept.
    if (material_.use_count() != 1) material_ = material_ ? material_->Clone() : std::make_shared<Material>();
    return *material_;
}

const std::shared_ptr<Mesh>& Renderer::PlainMesh() const {
    static const std::shared_ptr<Mesh> none;
    return none;
}

bool Renderer::IsVisible() const {
    const auto bounds = IsRunning() ? WorldBounds() : std::nullopt;
    return bounds && std::ranges::any_of(Camera::All(), [&](const Camera* camera) {
               return camera->cullingMask.Has(GetNode().Layer()) && Frustum(camera->WorldToClip()).Touches(*bounds);
           });
}

void Renderer::ReportVisibility() {
    // By index: a listener may switch renderers on and off.
    for (size_t i = 0; i < Roster<Renderer>::All().size(); ++i) Roster<Renderer>::All()[i]->Report();
}

void Renderer::Report() {
    if (!onVisibilityChanged || IsVisible() == reportedVisible_) return;
    // Stored before the listeners run, so that one who causes another report is compared with the
    // new state.
    reportedVisible_ = !reportedVisible_;
    Guarded([&] { onVisibilityChanged(reportedVisible_); });
}

void Renderer::OnEnable() { Roster<Renderer>::Join(*this); }

void Renderer::OnDisable() {
    Roster<Renderer>::Leave(*this);
    // Once off the roster it is passed over by ReportVisibility, so leaving view is reported here.
    Report();
}

REGISTER_COMPONENT(MeshRenderer)
REGISTER_COMPONENT(SkinnedMeshRenderer)

std::optional<Bounds> MeshRenderer::WorldBounds() const {
    if (!mesh) return std::nullopt;
    return mesh->LocalBounds().Transformed(GetNode().WorldMatrix());
}

// Needs a mesh; without one WorldBounds gives none.
void MeshRenderer::Draw(const gpu::Surface& surface, const gpu::View&) { mesh->Draw(surface, GetNode().WorldMatrix()); }

}  // namespace platform
