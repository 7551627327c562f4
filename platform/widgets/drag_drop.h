// Items that are picked up with a finger, and the containers they can be dropped into.
#pragma once

#include "widgets/pointer.h"

namespace platform {

class DragDropContainer : public Component {
public:
    Ref<Node> reparentTarget;  // the new parent of a dropped item; the node itself when empty
    FIELDS(DragDropContainer, reparentTarget)

    Node& Target() const { return reparentTarget ? *reparentTarget : GetNode(); }
};

class DragDropItem : public Component, public PointerHandler {
public:
    // Which touch lifts the item: any drag, one mostly along an axis, or a press held for the delay.
    enum class Restriction { None, Horizontal, Vertical, PressAndHold };
    NESTED_ENUM_NAMES(Restriction, None, Horizontal, Vertical, PressAndHold)

    Restriction restriction = Restriction::None;
    bool cloneOnDrag = false;  // a copy is dragged, and destroyed when dropped
    float pressAndHoldDelay = 1;
    bool interactable = true;
    FIELDS(DragDropItem, restriction, cloneOnDrag, pressAndHoldDelay, interactable)

    bool IsDragging() const { return dragging_; }
    // Ends the drag as if released over `surface`.
    void StopDragging(Node* surface);

    void OnPress(bool isDown) override;
    void OnDragStart() override;
    void OnDrag(Vec2 delta) override;
    bool TakesDrags() const override { return interactable && restriction == Restriction::None; }

protected:
    // On the copy, before its drag starts.
    virtual void OnClone(Node& /*original*/) {}
    // Takes the collider away, so that what lies under the item can be found.
    virtual void OnDragDropStart();
    // In design units.
    virtual void OnDragDropMove(Vec2 delta);
    // Moves into the container at or above `surface`, or back to where it came from; then OnDragDropEnd.
    virtual void OnDragDropRelease(Node* surface);
    virtual void OnDragDropEnd() {}

    void OnFrame() override;
    void OnDisable() override { StopDragging(nullptr); }

private:
    void StartDragging();

    std::optional<int> pointer_;
    double holdEnds_ = 0;
    bool dragging_ = false;
    bool isClone_ = false;
    Ref<DragDropItem> carried_;  // this item or its copy
    std::optional<Vec3> liftedFrom_;
};

}  // namespace platform
