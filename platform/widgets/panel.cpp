/*
 * Gathers the widgets below each panel and merges their quads into as few draw calls as their
 * overlaps allow. Once a frame, Canvas::Layout refreshes the lists through Canvas::Panels, applies
 * the anchors and then updates the panels in order of depth, with one render queue counter running
 * through them all. Collect finds widgets and touch targets; Update rebuilds the draw calls only
 * if a widget, the drawing order or a follower changed. Nested panels stay separate and are linked
 * by outer_, through which alpha and clipping pass down.
 */
#include "widgets/panel.h"

#include <numeric>

#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/register.h"
#include "engine/render/font.h"
#include "engine/scenes.h"
#include "engine/screen.h"
#include "widgets/canvas.h"

namespace platform {
namespace {

constexpr int kFirstRenderQueue = 3000;
// Update adds the step before it assigns, so the first draw calls get 3002 and 3004, and 3001,
// 3003 and so on stay free for followers.
constexpr int kRenderQueueStep = 2;

// Taken from whichever WidgetRoot was enabled last.
Vec2 designSize{750, 1334};

std::vector<Panel*> panels;
std::vector<Anchor*> anchors;
uint64_t collectedAt = 0;
uint32_t sweptAtFontVersion = 0;
bool orderChanged = false;

int TreeDepth(const Node& node) { return node.Parent() ? 1 + TreeDepth(*node.Parent()) : 0; }

[[maybe_unused]] const auto& layoutRegistered = Engine::At(FramePhase::Layout) += &Canvas::Layout;

}  // namespace

REGISTER_COMPONENT(WidgetRoot)
REGISTER_COMPONENT(Panel)

float WidgetRoot::PixelSizeAdjustment() {
    // The larger ratio makes the whole design fit. For 750 by 1334 on a screen of 1500 by 3000 the
    // ratios are 0.5 and about 0.44, so ScreenSize is 750 by 1500: the width fits exactly and the
    // height gains.
    const Vec2 unitsPerPixel = designSize / Screen::Size();
    return std::max(unitsPerPixel.x, unitsPerPixel.y);
}

Vec2 WidgetRoot::ScreenSize() { return Screen::Size() * PixelSizeAdjustment(); }

void WidgetRoot::OnEnable() {
    // Must come before ScreenSize, which reads it.
    designSize = {manualWidth, manualHeight};
    GetNode().SetLocalScale(2 / ScreenSize().y);
}

void Canvas::Add(Panel& panel) { panels.push_back(&panel); }
void Canvas::Remove(Panel& panel) { std::erase(panels, &panel); }
void Canvas::Add(Anchor& anchor) { anchors.push_back(&anchor); }
void Canvas::Remove(Anchor& anchor) { std::erase(anchors, &anchor); }
void Canvas::MarkOrderChanged() { orderChanged = true; }

// Panels keep plain pointers to their widgets. Whatever could void one raises the tree's version, and every way in
// leads through here.
std::span<Panel* const> Canvas::Panels() {
    // The exchange stands first so that the flag is cleared even when the tree has changed as
    // well.
    if (std::exchange(orderChanged, false) || collectedAt != Node::TreeVersion()) {
        collectedAt = Node::TreeVersion();
        std::ranges::stable_sort(panels, {}, &Panel::Depth);
        // Parents come before children, since an anchor's place can depend on that of a node above
        // it.
        std::ranges::stable_sort(anchors, {}, [](const Anchor* anchor) { return TreeDepth(anchor->GetNode()); });
        // A loop of its own: Collect sets outer_ on the panels inside, and clearing it in the same
        // loop could wipe links just made.
        for (Panel* panel : panels) panel->outer_ = nullptr;
        for (Panel* panel : panels) panel->Collect();
    }
    // Enabling or disabling a panel changes the vector under this span, so don't hold on to it
    // across either.
    return panels;
}

void Canvas::Layout() {
    Panels();
    for (Anchor* anchor : anchors) anchor->Apply();

    // A glyph texture that grows or starts afresh in the middle of the pass voids the text laid out so far.
    if (!panels.empty()) {
        // The counter starts inside the lambda, so each run of it numbers the draw calls afresh.
        Font::Default().LayOut([] {
            int renderQueue = kFirstRenderQueue;
            for (Panel* panel : panels) panel->Update(renderQueue);
        });
    }

    // Text on nodes that are switched off would hold a glyph texture that has given way to a larger one.
    if (const uint32_t fontVersion = Font::Default().Version();
        std::exchange(sweptAtFontVersion, fontVersion) != fontVersion) {
        for (Node* root : Scenes::Roots()) {
            for (Widget* widget : root->GetAllInChildren<Widget>(Search::All)) {
                if (!widget->IsRunning()) widget->LetGoOfOutdatedLook();
            }
        }
    }
}

void Panel::OnEnable() {
    Canvas::Add(*this);
    slots_.clear();
    // The draw calls were dropped in OnDisable, and Collect alone would not ask for a rebuild if
    // it found the same widgets as before.
    changed_ = true;
}

void Panel::OnDisable() {
    Canvas::Remove(*this);
    // order_ points into drawCalls_, so the two are emptied together.
    order_.clear();
    drawCalls_.clear();
}

void Panel::SetDepth(int depth) {
    // Sorting waits for the next Panels(), so a loop over the panels can change depths without
    // being reordered under way.
    if (std::exchange(depth_, depth) != depth) Canvas::MarkOrderChanged();
}

void Panel::SetClipOffset(Vec2 offset) {
    if (std::exchange(clipOffset_, offset) != offset) onClipMove(*this);
}

Rect Panel::LocalRect() const {
    return Clips() ? Rect::Around(clipCenter_ + clipOffset_, clipSize_) : Rect::Around({}, WidgetRoot::ScreenSize());
}

void Panel::Place(Rect rect) {
    clipSize_ = rect.Size();
    // The rect is in the parent's space. With its centre at x = 100, the node at 30 and an offset
    // of -30, clipCenter_ becomes 100; LocalRect then has its centre at 70, which is 100 for the
    // parent again.
    clipCenter_ = rect.Center() - Vec2(GetNode().LocalPosition()) - clipOffset_;
}

void Panel::addUISort(SortFollower& uiSort) {
    // The Ref tells whether the follower still exists; the plain pointer may only be used while it
    // does. The cast throws if the follower is no component.
    const std::pair<Ref<Component>, SortFollower*> entry(dynamic_cast<Component&>(uiSort), &uiSort);
    if (std::ranges::count(container, entry) == 0) container.push_back(entry);
    changed_ = true;
}

void Panel::removeUISort(SortFollower& uiSort) {
    changed_ |= std::erase_if(container, [&](const auto& entry) { return entry.second == &uiSort; }) > 0;
}

void Panel::updateUISort() {
    // UpdateSortUI must not add or remove followers of this panel, as that would change the
    // container during the loop.
    for (const auto& [component, follower] : container) {
        if (component) follower->UpdateSortUI();
    }
}

// Walks the tree depth first. parent is a copy, so what one child's branch adds does not become
// the parent of its siblings.
void Panel::CollectFrom(Node& node, int parent, std::vector<Slot>& slots) {
    BoxCollider* collider = nullptr;
    for (Component* component : node.Components()) {
        if (component == this || !component->IsRunning()) continue;
        if (auto* widget = dynamic_cast<Widget*>(component)) {
            slots.push_back({widget, parent});
            // Further widgets on this node, and everything below it, hang from this one and take
            // on its alpha.
            parent = static_cast<int>(slots.size()) - 1;
        } else if (auto* box = dynamic_cast<BoxCollider*>(component)) {
            collider = box;
        }
    }
    // After the loop, so that the collider finds the node's widget whichever component comes
    // first.
    if (collider) {
        collider->isTouchArea = true;
        Widget* widget = parent < 0 ? nullptr : slots[parent].widget;
        touchTargets_.push_back({collider, widget, widget ? widget->Depth() : 0, parent});
    }

    for (Node* child : node.Children()) {
        if (!child->IsActive()) continue;
        Panel* inner = child->Get<Panel>();
        if (!inner) {
            CollectFrom(*child, parent, slots);
        } else {
            // The inner panel collects its own widgets; it only needs to know which slot it hangs
            // from.
            inner->outer_ = this;
            inner->slotInOuter_ = parent;
        }
    }
}

void Panel::Collect() {
    static std::vector<Slot> slots;
    static std::vector<int> order;
    slots.clear();
    touchTargets_.clear();
    CollectFrom(GetNode(), -1, slots);
    // Stable, so at equal depth the target later in the tree stays last and is the first to be
    // tried for a touch.
    std::ranges::stable_sort(touchTargets_, {}, &TouchTarget::depth);

    order.resize(slots.size());
    std::iota(order.begin(), order.end(), 0);
    // The slot breaks ties: depths 5, 0, 5 give the order 1, 0, 2, with the later of two equals on
    // top.
    std::ranges::sort(order, {}, [](int slot) { return std::pair(slots[slot].widget->Depth(), slot); });
    // A change elsewhere in the tree also leads here, but without a difference in this panel it
    // costs no rebuild.
    changed_ |= slots != slots_ || order != drawOrder_;
    slots_ = slots;
    drawOrder_ = order;
}

float Panel::FinalAlpha(int slot) const {
    // Multiplies up the chain: a widget at 0.5 under another at 0.5 in a panel at 0.8 ends at 0.2,
    // before any outer panel.
    if (slot >= 0) return slots_[slot].widget->color_.a * FinalAlpha(slots_[slot].parent);
    return outer_ ? alpha_ * outer_->FinalAlpha(slotInOuter_) : alpha_;
}

std::optional<Rect> Panel::WorldClip() const {
    // No value means unclipped. A panel that does not clip still passes on the region of the
    // panels around it.
    const std::optional<Rect> outer = outer_ ? outer_->WorldClip() : std::nullopt;
    if (!Clips()) return outer;
    return outer ? outer->Intersection(WorldRect()) : WorldRect();
}

bool Panel::IsVisible(const TouchTarget& target) const { return FinalAlpha(target.slot) >= Canvas::kInvisible; }

void Panel::ForEachVisibleWidget(const std::function<void(Widget&)>& visit) const {
    for (const int slot : drawOrder_) {
        if (FinalAlpha(slot) >= Canvas::kInvisible) visit(*slots_[slot].widget);
    }
}

void Panel::Update(int& renderQueue) {
    // |= evaluates its right side even when changed_ is already set, so no widget misses its
    // update.
    for (const int slot : drawOrder_) changed_ |= slots_[slot].widget->UpdateQuads(GetNode(), FinalAlpha(slot));
    const bool rebuilt = std::exchange(changed_, false);
    if (rebuilt) Rebuild();

    const std::optional<Rect> clip = WorldClip();
    for (DrawCall* call : order_) {
        renderQueue += kRenderQueueStep;
        // Rebuild resets the widgets' queues, so they are written again after it even if the
        // call's number is the same.
        if (std::exchange(call->batch.renderQueue, renderQueue) != renderQueue || rebuilt) {
            for (Widget* widget : call->widgets) widget->renderQueue_ = renderQueue;
        }
        call->batch.model = GetNode().WorldMatrix();
        call->batch.layer = GetNode().Layer();
        call->batch.clip = clip;
    }
    updateUISort();
}

void Panel::Rebuild() {
    ++rebuildCount_;
    order_.clear();
    // Has to happen before the loop, which calls SortWidget through the plain pointers.
    std::erase_if(container, [](const auto& entry) { return !entry.first; });

    size_t firstOpen = 0;  // draw calls before a followed widget take no later widgets
    for (const int slot : drawOrder_) {
        Widget& widget = *slots_[slot].widget;
        widget.renderQueue_.reset();
        const auto follows = [&](const auto& entry) { return entry.second->SortWidget() == &widget; };
        const bool followed = std::ranges::any_of(container, follows);
        // A followed widget gets its call even without quads, because its follower needs the
        // render queue.
        if (widget.panelQuads_.empty() && !followed) continue;

        DrawCall& call = followed ? InsertDrawCall(widget, order_.size()) : DrawCallFor(widget, firstOpen);
        if (followed) firstOpen = order_.size();
        call.widgets.push_back(&widget);
        call.bounds = call.bounds.Union(widget.panelRect_);
        call.batch.vertices.insert(call.batch.vertices.end(), widget.panelQuads_.begin(), widget.panelQuads_.end());
    }
    for (size_t i = 0; i < drawCalls_.size(); ++i) {
        QuadBatch& batch = drawCalls_[i]->batch;
        batch.visible = i < order_.size() && !batch.vertices.empty();
        if (i >= order_.size()) batch.texture.reset();  // a call not in use holds no texture
    }
}

// Order only matters between widgets that overlap, so a widget joins the earliest draw call of its look that comes
// after everything it covers. A board of twelve slots then takes no more text and sprite calls than one slot.
Panel::DrawCall& Panel::DrawCallFor(const Widget& widget, size_t first) {
    // Searches from the top down and stops at the first call that holds something the widget
    // covers. That call may still match, since later quads in a call are drawn over earlier ones.
    // With sprites below text, a widget of a third look that covers only a sprite gets a new call
    // between the two.
    const auto covers = [&](const Widget* other) { return other->panelRect_.Overlaps(widget.panelRect_); };
    DrawCall* match = nullptr;
    size_t place = order_.size();
    for (; place > first; --place) {
        DrawCall& call = *order_[place - 1];
        if (call.batch.texture == widget.look_.texture && call.batch.gray == widget.look_.gray) match = &call;
        if (call.bounds.Overlaps(widget.panelRect_) && std::ranges::any_of(call.widgets, covers)) break;
    }
    return match ? *match : InsertDrawCall(widget, place);
}

Panel::DrawCall& Panel::InsertDrawCall(const Widget& widget, size_t place) {
    if (order_.size() == drawCalls_.size()) drawCalls_.push_back(std::make_unique<DrawCall>());
    // The first order_.size() entries of drawCalls_ are the ones in use, in no particular drawing
    // order. They are held by unique_ptr so that the pointers in order_ survive growth.
    DrawCall& call = *drawCalls_[order_.size()];
    order_.insert(order_.begin() + place, &call);
    call.widgets.clear();
    // Starts from this widget's rect, not from what a reused call covered last time.
    call.bounds = widget.panelRect_;
    call.batch.vertices.clear();
    call.batch.texture = widget.look_.texture;
    call.batch.gray = widget.look_.gray;
    call.batch.MarkChanged();
    return call;
}

}  // namespace platform
