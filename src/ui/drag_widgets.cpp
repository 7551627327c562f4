/*
 * Turns presses and drags into clicks, long presses, lifted copies and exchanges of place. The two
 * long-press components note the time in OnPress, act on it in OnFrame and settle at the release
 * what to report. UIDragItem and UIDragDropItemExchange fill in the steps of DragDropItem, the
 * latter telling its page how the drop ended. MyUIDragItem runs its own sequence of press, drag,
 * release and glide, in which a node's name says which slot it holds.
 */
#include "ui/drag_widgets.h"

#include <fmt/core.h>

#include "core/debugger.h"
#include "engine/physics/physics.h"
#include "engine/register.h"
#include "engine/time.h"
#include "ui/page_behaviour.h"
#include "widgets/tweener.h"

namespace game {
namespace {

constexpr float kLiftedCopyScale = 0.35f;
constexpr float kSwapSeconds = 0.2f;
const Vec2 kSlotReach{40, 50};

void Nudge(Node& node, Vec2 delta) { node.SetLocalPosition(node.LocalPosition() + Vec3(delta, 0)); }

void PutInto(Node& item, const DragDropContainer& container) {
    item.SetParent(&container.Target());
    item.SetLocalPosition({});
}

}  // namespace

REGISTER_COMPONENT(UILongPress)
REGISTER_COMPONENT(UILongPressDrag)
REGISTER_COMPONENT(UIDragItem)
REGISTER_COMPONENT(UIDragDropItemExchange)
REGISTER_COMPONENT(MyUIDragItem)

void UILongPress::SetOnClickAndLongClick(Node& go, Delegate<Node&> onClick, Delegate<Node&, bool> onLongPress,
                                         bool longPressLoop) {
    // Get reuses a component that is already there, so a second call replaces the handlers instead
    // of adding to them.
    UILongPress& press = Get(go);
    press.onClick = std::move(onClick);
    press.onLongPress = std::move(onLongPress);
    press.longPressLoop = longPressLoop;
    if (EventListener* listener = go.Get<EventListener>()) listener->DestroyNow();
}

// Measures from the last press even after its release, so callers check separately whether the
// node is still held.
bool UILongPress::IsHaveRunLongPress() const { return Time::RealNow() - lastPressTime >= LongClickDuration; }

void UILongPress::OnPress(bool isDown) {
    if (isDown) {
        lastPressTime = Time::RealNow();
        // Starts full, so the first looped call comes as soon as the press counts as long.
        total_time = PreTimeRun;
    } else {
        // A release before LongClickDuration is a click. A later one reports nothing unless
        // looping, and then sends the closing false even if locked.
        if (!IsHaveRunLongPress()) onClick(GetNode());
        if (IsHaveRunLongPress() && longPressLoop) onLongPress(GetNode(), false);
        isLock = false;
    }
    isPressed = isDown;
}

void UILongPress::OnFrame() {
    if (!(isPressed || isAuto) || isLock || !IsHaveRunLongPress()) return;
    // At 60 frames a second one frame adds about 0.017, past the default 0.01, and the next one
    // calls, so looped calls come on every second frame.
    if (longPressLoop && total_time < PreTimeRun) {
        total_time += Time::Delta();
        return;
    }
    total_time = 0;
    // In auto mode the calls go on after a finger's release, and then carry false.
    onLongPress(GetNode(), isPressed);
}

void UILongPressDrag::OnPress(bool isDown) {
    isPressed = isDown;
    if (isDown) {
        lastPressTime = Time::RealNow();
    } else if (Node* copy = std::exchange(move_target, nullptr).Get()) {
        copy->Destroy();
        dragEnd(GetNode(), copy->Position());
    } else {
        // No copy was lifted, so the press was a click.
        onClick(GetNode());
    }
}

void UILongPressDrag::OnFrame() {
    // The test of move_target keeps one hold from lifting a second copy.
    if (!isPressed || move_target || Time::RealNow() - lastPressTime < _longClickDuration) return;
    // The copy is a child of the node itself, so its scale is relative to the node's.
    move_target = AddChild(GetNode(), GetNode());
    move_target->SetLocalScale(kLiftedCopyScale);
}

void UILongPressDrag::OnDrag(Vec2 delta) {
    if (!move_target) return;
    Debugger::Log(fmt::format("drag:({:.1f}, {:.1f})", delta.x, delta.y));
    Nudge(*move_target, delta * WidgetRoot::PixelSizeAdjustment());
}

void UIDragItem::OnDragDropStart() {
    total_delta = {};
    oldPosition = GetNode().Position();
}

void UIDragItem::OnDragDropMove(Vec2 delta) {
    total_delta += delta;
    Nudge(GetNode(), delta);
}

void UIDragDropItemExchange::OnDragDropStart() {
    DragDropItem::OnDragDropStart();
    Node& node = GetNode();
    // On a panel of its own the copy is drawn above the list.
    if (const Panel* below = original ? node.GetInParents<Panel>() : nullptr) {
        if (Widget* widget = node.Get<Widget>()) widget->DestroyNow();
        if (BoxCollider* collider = node.Get<BoxCollider>()) collider->DestroyNow();
        node.GetOrAdd<Panel>().SetDepth(below->Depth() + 1);
    }
    luaBehaviour = node.GetInParents<PageBehaviour>();
    // The page is told of the item in the list, not of the clone under the finger.
    if (luaBehaviour) luaBehaviour->CallMethodPublic("OnDragDropStart", Ref(Dragged()));
}

void UIDragDropItemExchange::OnDragDropRelease(Node* surface) {
    const bool onItem = surface && surface->Get<UIDragDropItemExchange>();
    // Both containers are looked up before the base class handles the release, so that nothing it
    // does to the parents can change the answer.
    const auto* from = Dragged().GetInParents<DragDropContainer>();
    const auto* to = onItem ? surface->GetInParents<DragDropContainer>() : nullptr;
    // For a drop on another item the base class is given no surface, which leaves the exchange to
    // the code below.
    DragDropItem::OnDragDropRelease(onItem ? nullptr : surface);

    const bool exchanges = from && to && from != to;
    if (exchanges) {
        PutInto(Dragged(), *to);
        PutInto(*surface, *from);
    }
    if (!luaBehaviour) return;
    // A drop that exchanges nothing is reported as a cancel, whether it fell on an item of the
    // same container or on no item.
    exchanges ? luaBehaviour->CallMethodPublic("OnDragDropRelease", Ref(Dragged()), Ref(surface))
              : luaBehaviour->CallMethodPublic("OnDragDropCancel");
}

void MyUIDragItem::OnFirstFrame() {
    panel = GetNode().Get<Panel>();
    // Read once, before any drag raises it, so it stays the depth to return to.
    if (panel) old_depth = panel->Depth();
    mGrid_Trans = GetNode().Find("../../bg_Grid");
}

void MyUIDragItem::resetPaneldepth() {
    if (panel) panel->SetDepth(old_depth);
}

void MyUIDragItem::OnPress(bool isDown) {
    // A tap without a drag also comes through here, and the item then glides to old_v3, where it
    // already belongs.
    if (!isDown) return OnDragDropRelease();
    // Caught while still gliding, it belongs where it was going.
    auto* gliding = GetNode().Get<PositionTweener>();
    old_v3 = gliding && gliding->Enabled() ? gliding->to : GetNode().LocalPosition();
    // Stopped, or the tween would go on pulling the item away from the finger.
    if (gliding) gliding->SetEnabled(false);
    GetNode().SetLocalPosition({Vec2(GetNode().LocalPosition()), 0});
}

void MyUIDragItem::OnDragDropStart() {
    for (const Node* item : GetNode().Parent()->Children()) {
        // The dragged item gets old_depth + 1 and its siblings old_depth, which expects them all
        // to share one resting depth.
        if (Panel* own = item->Get<Panel>()) own->SetDepth(old_depth + (item == &GetNode()));
    }
}

void MyUIDragItem::OnDragDropMove(Vec2 delta) {
    ++isDragCount;
    Nudge(GetNode(), delta);
}

void MyUIDragItem::OnDragDropRelease() {
    bool placed = false;
    for (int i = 0; mGrid_Trans && i < mGrid_Trans->ChildCount(); ++i) {
        const Node& marker = mGrid_Trans->Child(i);
        // Local positions under two different parents are compared, so the container and "bg_Grid"
        // must share origin and scale.
        const Vec2 distance = glm::abs(GetNode().LocalPosition() - marker.LocalPosition());
        // Both limits are exclusive: offsets of 39 and 49 hit, 40 and 10 miss. The loop goes on
        // after a hit, so markers need to be at least 80 apart sideways or 100 in height for one
        // at most to be in reach.
        if (marker.Name() == GetNode().Name() || distance.x >= kSlotReach.x || distance.y >= kSlotReach.y) continue;
        TakeSlot(marker);
        placed = true;
    }
    if (!placed) GlideTo(old_v3);
}

void MyUIDragItem::TakeSlot(const Node& marker) {
    const std::string oldName = GetNode().Name();
    // Looked up before this item takes the marker's name, or it could find itself. An empty slot
    // gives null, and the item simply moves in.
    if (Node* other = GetNode().Parent()->Find(marker.Name())) {
        other->SetName(oldName);
        // The other item starts from its slot even if it was still gliding there, then goes to the
        // place this one left.
        other->SetLocalPosition(marker.LocalPosition());
        PositionTweener::Begin(*other, kSwapSeconds, old_v3);
    }
    GetNode().SetName(marker.Name());
    GlideTo(marker.LocalPosition());
    // Called when both names are already exchanged, though the glides have just begun.
    dragFinishDelegate(marker.Name(), oldName);
}

void MyUIDragItem::GlideTo(Vec3 place) {
    // The raised depth is kept until the glide ends, so the item passes above its siblings.
    PositionTweener::Begin(GetNode(), kSwapSeconds, place).onFinished = Delegate(this, &MyUIDragItem::resetPaneldepth);
}

}  // namespace game
