/*
 * Fits renderers in among widgets by changing the queue and clip vectors of their materials.
 * RendererDepth gives each renderer a UISortBehavior, which registers with the widget's panel and
 * takes its queue from the widget in UpdateSortUI. UIParticalClip hands the panel's rectangle to
 * the materials, and RenderVisble passes on changes of visibility.
 */
#include "ui/render_order.h"

#include "engine/register.h"

namespace game {

REGISTER_COMPONENT(UISortBehavior)
REGISTER_COMPONENT(RendererDepth)
REGISTER_COMPONENT(UIParticalClip)
REGISTER_COMPONENT(RenderVisble)
REGISTER_COMPONENT(RendererTool)

void UISortBehavior::UserStart() {
    // Leaves the panel joined earlier, since the widget may have changed since then.
    OnDisable();
    panel = widgetInFrontOfMe ? widgetInFrontOfMe->GetNode().GetInParents<Panel>() : nullptr;
    if (panel) panel->addUISort(*this);
}

void UISortBehavior::OnDisable() {
    if (panel) panel->removeUISort(*this);
}

void UISortBehavior::UpdateSortUI() {
    const std::optional<int> followed = widgetInFrontOfMe ? widgetInFrontOfMe->RenderQueue() : std::nullopt;
    if (!followed || !m_renderer || !m_renderer->SharedMaterial()) return;
    const int queue = *followed + (AddQueue ? 1 : -1);
    // A widget at queue 3000 puts the renderer at 3001, or at 2999 when behind; the material is
    // touched only when that changes.
    if (std::exchange(last_eq, queue) != queue) m_renderer->OwnMaterial().SetQueue(queue);
}

void RendererDepth::OnEnable() {
    if (!target_widget) return;
    for (Renderer* renderer : GetNode().GetAllInChildren<Renderer>()) {
        auto& sorter = renderer->GetNode().GetOrAdd<UISortBehavior>();
        sorter.widgetInFrontOfMe = target_widget;
        // The sorter may have been enabled before it had its widget, so it is started again here.
        sorter.UserStart();
    }
}

void UIParticalClip::OnFirstFrame() {
    mPanel = GetNode().GetInParents<Panel>();
    for (Renderer* renderer : GetNode().GetAllInChildren<Renderer>()) mSenderers.emplace_back(renderer);
    if (mPanel) mPanel->onClipMove += Delegate(this, &UIParticalClip::Clip);
}

// The panel also moves without scrolling, as its page pops up.
void UIParticalClip::OnAfterFrame() {
    if (mPanel) Clip(*mPanel);
}

void UIParticalClip::Clip(Panel& panel) {
    const Rect rect = panel.WorldRect();
    if (rect.IsEmpty() || std::exchange(clipped_, rect) == rect) return;
    // Scale and offset that take the rectangle to -1..1. With centre 100 and width 400 they are
    // 0.005 and -0.5, so x = 300 gives 1.
    const Vec2 perHalf = 2.0f / rect.Size();
    for (const Ref<Renderer>& renderer : mSenderers) {
        if (!renderer || !renderer->SharedMaterial()) continue;
        renderer->OwnMaterial().SetVector("_ClipRange0", {-rect.Center() * perHalf, perHalf});
        renderer->OwnMaterial().SetVector("_ClipArgs0", {1000, 1000, 0, 0});
    }
}

void RenderVisble::OnCreate() {
    if (Renderer* renderer = GetNode().Get<Renderer>()) {
        renderer->onVisibilityChanged += Delegate(this, &RenderVisble::OnVisibilityChanged);
    }
}

void RenderVisble::OnVisibilityChanged(bool visible) {
    // Repeats are dropped, as is a first report of being invisible, because isRendering starts out
    // false.
    if (std::exchange(isRendering, visible) != visible) visible ? OnVisible() : OnInvisible();
}

}  // namespace game
