/*
 * Lifts an item with one touch, moves it, and drops it into a container or puts it back. The
 * pressed item keeps the touch in pointer_ and passes its movement on to carried_, which is itself
 * or a fresh copy, so the OnDragDrop methods run on whatever moves. Release and disabling both end
 * in StopDragging.
 */
#include "widgets/drag_drop.h"

#include "engine/physics/physics.h"
#include "engine/register.h"
#include "engine/time.h"
#include "widgets/layout.h"

namespace platform {
namespace {

void SetTouchable(Node& node, bool touchable) {
    if (BoxCollider* collider = node.Get<BoxCollider>()) collider->SetEnabled(touchable);
}

void Rearrange(const Node* parent) {
    if (Arranger* arranger = parent ? parent->Get<Arranger>() : nullptr) arranger->RepositionSoon();
}

}  // namespace

REGISTER_COMPONENT(DragDropContainer)
REGISTER_COMPONENT(DragDropItem)

void DragDropItem::OnPress(bool isDown) {
    const Pointer& pointer = *Pointer::Current();
    if (isDown && interactable && Enabled() && pointer.IsPrimary() && !pointer_) {
        // Until this touch is released, presses and drags by other touches are ignored.
        pointer_ = pointer.id;
        holdEnds_ = Time::RealNow() + pressAndHoldDelay;
    } else if (!isDown && pointer_ == pointer.id) {
        // A release that ends a drag must not count as a click too.
        if (carried_) Pointer::Current()->mayClick = false;
        StopDragging(pointer.hovered.Get());
    }
}

void DragDropItem::OnDragStart() {
    const Pointer& pointer = *Pointer::Current();
    if (pointer_ != pointer.id) return;
    // A touch that does not lift the item here keeps it pressed until its release: a held press still lifts it.
    const Vec2 way = glm::abs(pointer.totalDelta);
    // A movement of (30, 10) lifts a Horizontal item but not a Vertical one; an exact diagonal
    // lifts either.
    if (restriction == Restriction::None || (restriction == Restriction::Horizontal && way.x >= way.y) ||
        (restriction == Restriction::Vertical && way.y >= way.x)) {
        StartDragging();
    }
}

void DragDropItem::OnFrame() {
    if (pointer_ && restriction == Restriction::PressAndHold && Time::RealNow() > holdEnds_) StartDragging();
}

void DragDropItem::StartDragging() {
    // After the hold time OnFrame calls this every frame, so an item already lifted must be left
    // alone.
    if (carried_ || !interactable) return;
    carried_ = cloneOnDrag ? GetNode().Copy(GetNode().Parent()).Get<DragDropItem>() : this;
    carried_->dragging_ = true;
    carried_->isClone_ = cloneOnDrag;
    if (cloneOnDrag) carried_->OnClone(GetNode());
    carried_->OnDragDropStart();
}

void DragDropItem::OnDrag(Vec2 delta) {
    if (!carried_ || pointer_ != Pointer::Current()->id) return;
    Pointer::Current()->mayScroll = false;
    carried_->OnDragDropMove(delta * WidgetRoot::PixelSizeAdjustment());
}

void DragDropItem::StopDragging(Node* surface) {
    pointer_.reset();
    // Emptied before the release is reported, so a nested StopDragging, as from OnDisable, finds
    // nothing to end.
    if (DragDropItem* item = std::exchange(carried_, nullptr).Get()) {
        item->dragging_ = false;
        item->OnDragDropRelease(surface);
    }
}

void DragDropItem::OnDragDropStart() {
    liftedFrom_ = GetNode().LocalPosition();
    SetTouchable(GetNode(), false);
}

void DragDropItem::OnDragDropMove(Vec2 delta) {
    GetNode().SetLocalPosition(GetNode().LocalPosition() + Vec3(delta, 0));
}

void DragDropItem::OnDragDropRelease(Node* surface) {
    Node& node = GetNode();
    if (isClone_) return node.Destroy();
    // Empty when an override of OnDragDropStart left out the base method; then only OnDragDropEnd
    // runs.
    if (const auto home = std::exchange(liftedFrom_, std::nullopt)) {
        SetTouchable(node, true);
        const DragDropContainer* container = surface ? surface->GetInParents<DragDropContainer>() : nullptr;
        // Must come before SetParent, while Parent() is still the old one.
        Rearrange(node.Parent());
        // A target inside the item itself would make the item its own ancestor.
        if (container && !container->Target().IsWithin(node)) {
            node.SetParent(&container->Target());
            Rearrange(node.Parent());
        } else {
            node.SetLocalPosition(*home);
        }
    }
    OnDragDropEnd();
}

}  // namespace platform
