/*
 * Draws a frame camera by camera, then the Gui controls on top. For each camera it gathers the
 * quad batches and renderers that the culling mask admits, sorts them by queue, distance and order
 * of gathering, and draws them in one walk, handing groups of look-alike meshes to MeshBatches.
 * JoinLookalikes marks what it takes as drawn, and DrawCamera skips those entries when it reaches
 * them. The working lists are static and refilled on each call, so drawing must not be nested or
 * run on two threads at once.
 */
#include "engine/render/graphics.h"

#include <ranges>
#include <tuple>

#include "base/files.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/gui.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_batches.h"
#include "engine/render/quad_batch.h"
#include "engine/render/renderer.h"
#include "engine/roster.h"
#include "engine/screen.h"

namespace platform {
namespace {

// One of the two pointers is set.
struct Drawable {
    int queue;
    float distanceOrder;
    // The last sort key. No two entries share it, so the sort, which is not stable, still leaves
    // equal entries in the order they were gathered.
    size_t sequence;
    Renderer* renderer;
    const QuadBatch* batch;
    gpu::Surface surface;  // of the renderer
    bool drawn = false;
};

std::unique_ptr<Display> hiddenDisplay;

// Draw does not call this itself, so whoever calls Draw directly must have a context already.
void NeedContext() {
    if (!Display::Exists()) hiddenDisplay = Display::OpenHidden();
}

Vec3 Rgb(Color color) { return {color.r, color.g, color.b}; }

gpu::View ViewOf(const Camera& camera) {
    const Node& node = camera.GetNode();
    gpu::View view{camera.WorldToClip(), node.Position(), node.Forward(), node.Up(), !camera.orthographic};
    view.fog = RenderSettings::fog;

    // Walked backwards, so the first match is the light that joined last.
    const auto lights = Roster<Light>::All() | std::views::reverse;
    const auto found = std::ranges::find_if(
        lights, [&](const Light* each) { return each->cullingMask.bits & camera.cullingMask.bits; });
    static const Light& standard = *new Light;
    const Light& light = found == lights.end() ? standard : **found;
    // The fallback direction is given in the camera's own axes and turns with it. A real light
    // shines along its forward axis, so the way towards it is the reverse.
    view.towardsLight =
        &light == &standard ? node.Rotation() * Normalized({-0.4f, 0.8f, -0.5f}) : -light.GetNode().Forward();
    view.lightColor = Rgb(light.color) * light.intensity;
    view.ambient = Rgb(light.ambient);
    return view;
}

void Gather(const Camera& camera, const gpu::View& view, std::vector<Drawable>& drawables) {
    const Frustum frustum(view.worldToClip);
    for (const QuadBatch* batch : Roster<QuadBatch>::All()) {
        if (!batch->visible || !camera.cullingMask.Has(batch->layer)) continue;
        // Minus infinity puts batches ahead of the renderers in the same queue; among themselves
        // they keep the roster's order.
        drawables.push_back({batch->renderQueue, -INFINITY, drawables.size(), nullptr, batch, {}});
    }
    for (Renderer* renderer : Roster<Renderer>::All()) {
        // What follows here and in MeshBatches uses the material unchecked, so a renderer without
        // one must not get past this line.
        if (!renderer->SharedMaterial() || !camera.cullingMask.Has(renderer->GetNode().Layer())) continue;
        const auto bounds = renderer->WorldBounds();
        if (!bounds || !frustum.Touches(*bounds)) continue;
        const int queue = renderer->SharedMaterial()->Queue();
        // Flat views keep the order of the tree, which does not flicker as particles move.
        const float distance = view.perspective ? glm::dot(bounds->Center() - view.eye, view.forward) : 0;
        // The sort is ascending. At distances 3 and 8, opaque keys are 3 and 8, near first; in
        // later queues they are -3 and -8, far first.
        drawables.push_back({queue, queue <= RenderQueue::kLastOpaque ? distance : -distance, drawables.size(),
                             renderer, nullptr, renderer->SharedMaterial()->ToSurface()});
    }
}

// Opaque meshes that look alike are drawn together where the first of them comes, as the depth test makes their order
// moot. Others only with their neighbours in the queue: the order of blending shows.
void JoinLookalikes(std::vector<Drawable>& drawables, size_t first, std::vector<Renderer*>& parts) {
    const Drawable& lead = drawables[first];
    const bool anyOrder = lead.queue <= RenderQueue::kLastOpaque && lead.surface.blend == Blend::Opaque;
    // Relies on the list being sorted, as it stops at the first entry of another queue.
    for (size_t i = first + 1; i < drawables.size() && drawables[i].queue == lead.queue; ++i) {
        Drawable& other = drawables[i];
        const bool joins =
            !other.drawn && other.renderer && other.renderer->PlainMesh() && LookAlike(other.surface, lead.surface);
        if (joins) {
            parts.push_back(other.renderer);
            other.drawn = true;
        } else if (!anyOrder) {
            // Of blended meshes A, A, B, A, the first two join and B ends the run, so the last A
            // is drawn after B. Were they opaque, all three A would join.
            break;
        }
    }
}

void DrawCamera(const Camera& camera) {
    // Depth is cleared per camera, so a later one draws over an earlier one whatever the
    // distances. Colour is cleared just once, in Draw.
    if (camera.clearMode != ClearMode::Nothing) gpu::ClearDepth();
    const gpu::View view = ViewOf(camera);
    gpu::SetView(view);

    static std::vector<Drawable> drawables;
    drawables.clear();
    Gather(camera, view, drawables);
    std::ranges::sort(drawables, {},
                      [](const Drawable& each) { return std::tuple(each.queue, each.distanceOrder, each.sequence); });
    static std::vector<Renderer*> parts;
    for (size_t i = 0; i < drawables.size(); ++i) {
        const Drawable& next = drawables[i];
        if (next.drawn) continue;
        if (next.batch) {
            next.batch->Draw();
            continue;
        }
        // The lead goes first because MeshBatches finds its kept batch by the first part.
        parts.assign(1, next.renderer);
        if (next.renderer->PlainMesh()) JoinLookalikes(drawables, i, parts);
        // The lead's surface serves for all parts: texture scale and offset, which LookAlike does
        // not compare, are applied by MeshBatches to each part.
        parts.size() > 1 ? MeshBatches::Draw(parts, next.surface) : next.renderer->Draw(next.surface, view);
    }
}

// By depth, and without those that a later one paints over.
std::span<const Camera* const> CamerasToDraw() {
    static std::vector<const Camera*> cameras;
    cameras.clear();
    for (const Camera* camera : Camera::All()) {
        // Inserting after equals keeps cameras of the same depth in the order of Camera::All().
        cameras.insert(std::ranges::upper_bound(cameras, camera->depth, {}, &Camera::depth), camera);
    }
    // For the modes Nothing, SolidColor, Nothing this ends at 1, and the first camera is dropped.
    // Without a solid colour it stays 0 and all are drawn.
    size_t first = 0;
    for (size_t i = 0; i < cameras.size(); ++i) {
        if (cameras[i]->clearMode == ClearMode::SolidColor) first = i;
    }
    return std::span(cameras).subspan(first);
}

}  // namespace

void Graphics::Draw(int width, int height, bool smooth) {
    gpu::BeginFrame(width, height, smooth);
    const auto cameras = CamerasToDraw();
    // CamerasToDraw leaves a solid-colour camera nowhere but at the front, so looking at the first
    // is enough.
    const bool hasBackground = !cameras.empty() && cameras[0]->clearMode == ClearMode::SolidColor;
    gpu::ClearColor(hasBackground ? cameras[0]->backgroundColor : kBlack);
    for (const Camera* camera : cameras) DrawCamera(*camera);
    Gui::Draw();
    gpu::EndFrame();
    // Once per frame, after all cameras: it drops each batch not drawn since the last call, and
    // between cameras it would discard those that a later one needs.
    MeshBatches::EndFrame();
}

bool Graphics::WantsSmooth() {
    return Quality::level == Quality::kBeautiful || (Quality::level == Quality::kGood && !gpu::IsSoftware());
}

void Graphics::DrawFrame() {
    NeedContext();
    Draw(Screen::Width(), Screen::Height(), WantsSmooth());
    gpu::Finish();
}

Image Graphics::Capture() {
    NeedContext();
    Draw(Screen::Width(), Screen::Height(), true);
    return gpu::ReadPixels();
}

// The image is drawn and encoded before Replace is called, so a failure in either leaves the file
// untouched.
void Graphics::SavePng(const std::string& path) { files::Replace(path, Capture().EncodePng()); }

int Graphics::DrawCalls() { return gpu::DrawCalls(); }

void Graphics::Reset() {
    MeshBatches::Reset();
    hiddenDisplay.reset();
    RenderSettings::fog = {};
    RenderSettings::lightmaps.clear();
}

}  // namespace platform
