/*
 * Measures widgets, turns them into quads in their panel's space and places them by anchors. Sizes
 * and quads are worked out late and cached: UpdateQuads fills local quads only when they are
 * outdated, and tints and transforms them again only after a change. Anchor::Apply works in the
 * parent's space, moving the node first and then fitting its area to the anchored sides.
 * WidgetBounds walks down a tree of nodes and joins the rectangles it finds.
 */
#include "widgets/widget.h"

#include "engine/physics/physics.h"
#include "engine/register.h"
#include "widgets/canvas.h"
#include "widgets/panel.h"

namespace platform {
namespace {

// The matrix takes the node's own space to the space of the result, and bounds stays empty until a
// first area is included.
void GrowBounds(const Node& node, const Mat4& toSpace, bool isTop, std::optional<Rect>& bounds) {
    if (node.Tag() == "NoCalcBounds") return;
    const auto include = [&](const Area& area) {
        const Rect rect = area.LocalRect().Transformed(toSpace);
        bounds = bounds ? bounds->Union(rect) : rect;
    };
    // A clipping panel counts as its own rectangle, and its children are not visited, since they
    // show only inside it. The top node is exempt, so that the content of a clipping panel can
    // itself be measured.
    if (const Panel* panel = isTop ? nullptr : node.Get<Panel>(); panel && panel->Clips()) return include(*panel);
    // A disabled widget adds nothing itself, but its children are still visited.
    if (const Widget* widget = node.Get<Widget>(); widget && widget->Enabled()) include(*widget);
    for (const Node* child : node.Children()) {
        if (child->IsActiveSelf()) GrowBounds(*child, toSpace * child->LocalMatrix(), false, bounds);
    }
}

}  // namespace

REGISTER_COMPONENT(Widget)
REGISTER_COMPONENT(Anchor)

void Area::UpdateAnchors() {
    if (Anchor* anchor = GetNode().Get<Anchor>()) anchor->Apply();
}

Vec2 Widget::Size() const {
    if (!measured_) {
        // Measuring waits until someone asks, so that setting five properties measures once.
        Widget& self = const_cast<Widget&>(*this);
        // Set before Measure runs, so that a call to Size() from within it returns the stored size
        // instead of recursing.
        self.measured_ = true;
        self.size_ = self.Measure(size_);
    }
    return size_;
}

void Widget::SetPivot(Pivot pivot) {
    Node& node = GetNode();
    // Moves the node to where the new pivot lies, so the rectangle stays in place. Going from
    // offset (0.5, 0.5) to (0, 0) at 100 by 40 shifts by (-50, -20) in local space, which the
    // matrix turns and scales into the parent's.
    const Vec2 shift = (PivotOffset(pivot) - PivotOffset(pivot_)) * Size();
    node.SetLocalPosition(TransformPoint(node.LocalMatrix(), Vec3(shift, 0)));
    Change(pivot_, pivot);
}

void Widget::SetDepth(int depth) {
    if (std::exchange(depth_, depth) != depth) Canvas::MarkOrderChanged();
}

void Widget::Place(Rect rect) {
    SetSize(glm::round(rect.Size()));
    // The position comes from the unrounded rectangle: 10 to 110.4 with a pivot at 0.5 gives a
    // width of 100 and a position of 60.2.
    GetNode().SetLocalPosition({rect.min + PivotOffset(pivot_) * rect.Size(), GetNode().LocalPosition().z});
}

void Widget::ResizeCollider() {
    if (BoxCollider* collider = GetNode().Get<BoxCollider>()) {
        collider->center = {LocalRect().Center(), 0};
        collider->size = {Size(), 0};
    }
}

void Widget::AddQuad(std::vector<QuadVertex>& quads, Rect box, Rect uv, Color bottom, Color top) {
    if (box.IsEmpty()) return;
    // Each quad is four vertices in a fixed order: bottom left, top left, top right, bottom right.
    quads.push_back({{box.min, 0}, uv.min, bottom});
    quads.push_back({{box.min.x, box.max.y, 0}, {uv.min.x, uv.max.y}, top});
    quads.push_back({{box.max, 0}, uv.max, top});
    quads.push_back({{box.max.x, box.min.y, 0}, {uv.max.x, uv.min.y}, bottom});
}

bool Widget::UpdateQuads(const Node& panel, float alpha) {
    // Below the threshold the tint becomes exactly kClear, which marks the widget as hidden. Quads
    // that do not take the widget's colour still take its alpha.
    const Color tint = alpha < Canvas::kInvisible ? kClear : (TintsQuads() ? color_ : kWhite).WithAlpha(alpha);
    bool changed = std::exchange(tint_, tint) != tint;
    if (tint == kClear) {
        // Keeps localQuads_, so fading back in needs no new fill unless something else changed.
        // The change of tint then rebuilds the panel quads.
        panelQuads_.clear();
        LetGoOfOutdatedLook();
        return changed;
    }

    if (!filled_ || IsOutdated()) {
        // Settles a pending measurement before Fill lays out the quads.
        Size();
        localQuads_.clear();
        look_ = Fill(localQuads_);
        filled_ = changed = true;
    }
    // Scrolling moves a panel and all on it alike, which leaves the quads as they are.
    if (const uint32_t version = GetNode().PlacementVersion(); std::exchange(placementVersion_, version) != version) {
        const Mat4 toPanel = GetNode().MatrixTo(panel);
        changed |= std::exchange(toPanel_, toPanel) != toPanel;
    }
    if (!changed) return false;

    // Starts afresh from the local quads, so that tint and transform do not pile up from one
    // update to the next.
    panelQuads_ = localQuads_;
    // An inside-out rectangle, so that the first vertex alone sets the bounds.
    panelRect_ = {Vec2(INFINITY), Vec2(-INFINITY)};
    for (QuadVertex& vertex : panelQuads_) {
        const Color32 own = vertex.color;
        vertex.color = Color{own.r / 255.0f, own.g / 255.0f, own.b / 255.0f, own.a / 255.0f} * tint;
        vertex.position = TransformPoint(toPanel_, vertex.position);
        panelRect_ = panelRect_.Union({vertex.position, vertex.position});
    }
    return true;
}

void Widget::LetGoOfOutdatedLook() {
    // Lets a hidden widget drop a look it no longer shows; clearing filled_ makes the next visible
    // update fill again.
    if (filled_ && IsOutdated()) look_ = {}, filled_ = false;
}

void Anchor::OnEnable() {
    Canvas::Add(*this);
    Apply();
}

void Anchor::OnDisable() { Canvas::Remove(*this); }

// In the parent's space. The screen is taken as if nothing above were scaled, so that a page which pops up from
// nothing takes its anchored nodes along.
Rect Anchor::TargetRect() const {
    const Node* parent = GetNode().Parent();
    if (to) return parent ? to->RectIn(*parent) : to->WorldRect();
    Vec2 origin;
    // Adds up the positions of the ancestors below the root. With a sum of (100, 50) and a screen
    // of 1280 by 720, the target is centred at (-100, -50) and runs from -740 to 540 across.
    for (; parent && parent->Parent() && !parent->Get<WidgetRoot>(); parent = parent->Parent()) {
        origin += Vec2(parent->LocalPosition());
    }
    return Rect::Around(-origin, WidgetRoot::ScreenSize());
}

void Anchor::Apply() {
    Node& node = GetNode();
    const Rect target = TargetRect();
    const auto along = [&](int axis, Vec2 place) {
        // The first number is a fraction of the target, the second an offset in units: (1, -20) on
        // a target from -640 to 640 gives 620.
        return Lerp(target.min[axis], target.max[axis], place.x) + place.y;
    };

    Vec3 position = node.LocalPosition();
    if (x) position.x = along(0, *x);
    if (y) position.y = along(1, *y);
    node.SetLocalPosition(position);

    Area* area = fill || left || right || bottom || top ? node.Get<Area>() : nullptr;
    if (!area) return;
    // The area's rectangle is relative to its node, so adding the new position brings it into the
    // parent's space, where the target lies.
    const Rect before = Rect::FromSize(area->LocalRect().min + Vec2(position), area->LocalRect().Size());
    Rect rect = fill ? Rect{target.min - *fill, target.max + *fill} : before;
    for (const int axis : {0, 1}) {
        const auto &low = axis == 0 ? left : bottom, &high = axis == 0 ? right : top;
        const float length = rect.Size()[axis];
        if (low) rect.min[axis] = along(axis, *low);
        if (high) rect.max[axis] = along(axis, *high);
        // One anchored side alone moves the area and keeps its length; both sides stretch it. With
        // fill, a side replaces only its own edge.
        if (low && !high && !fill) rect.max[axis] = rect.min[axis] + length;
        if (high && !low && !fill) rect.min[axis] = rect.max[axis] - length;
    }
    // Leaves the area alone when its two corners together move by 0.05 units or less.
    if (glm::distance(rect.min, before.min) + glm::distance(rect.max, before.max) > 0.05f) area->Place(rect);
}

std::optional<Rect> WidgetBounds(const Node& space, const Node& content) {
    std::optional<Rect> bounds;
    GrowBounds(content, content.MatrixTo(space), true, bounds);
    return bounds;
}

Rect WidgetBounds(const Node& content) { return WidgetBounds(content, content).value_or(Rect()); }

Node& AddChild(Node& parent, const Node& original) {
    Node& copy = original.Copy(&parent);
    copy.ResetLocalPlacement();
    copy.SetLayer(parent.Layer());
    // Activation comes last, so that a copy of an inactive original wakes up in its final place
    // and layer.
    copy.SetActive(true);
    return copy;
}

Node* AddChildNotInstantiate(Node* parent, Node* node) {
    if (!parent || !node) return node;
    node->SetParent(parent, Keep::Local);
    node->ResetLocalPlacement();
    node->SetLayer(parent->Layer());
    return node;
}

// Takes the list by value, so that a call which changes the owner's list does not disturb the
// loop. Entries without a node are skipped.
void BoundCall::InvokeAll(std::vector<BoundCall> calls, float argument) {
    for (const BoundCall& bound : calls) {
        if (bound.node) bound.node->Notify<CallTarget>([&](CallTarget& target) { target.Call(bound.call, argument); });
    }
}

}  // namespace platform
