// Long presses, and items that are dragged about or swap places. Each needs a BoxCollider on its node.
#pragma once

#include "prelude.h"
#include "widgets/drag_drop.h"

namespace game {

class PageBehaviour;

// Tells a click from a long press.
class UILongPress : public Component, public PointerHandler {
public:
    static UILongPress& Get(Node& go) { return go.GetOrAdd<UILongPress>(); }
    // Takes the node's event listener away, so that a click is reported once.
    static void SetOnClickAndLongClick(Node& go, Delegate<Node&> onClick, Delegate<Node&, bool> onLongPress,
                                       bool longPressLoop);

    Delegate<Node&> onClick;
    // Every frame of a long press; with the loop, every `PreTimeRun`, and once with false at the release.
    Delegate<Node&, bool> onLongPress;

    float LongClickDuration = 0.5f;
    float PreTimeRun = 0.01f;
    bool longPressLoop = false;
    FIELDS(UILongPress, LongClickDuration, PreTimeRun, longPressLoop)

    // No more long-press calls until the next release.
    void Lock(bool flag) { isLock = flag; }
    // As if held, without a finger.
    void SetAuto(bool IsAuto) { isAuto = isPressed = IsAuto; }
    bool IsHaveRunLongPress() const;

    void OnPress(bool isDown) override;

private:
    void OnFrame() override;
    void OnDisable() override { isPressed = false; }

    double lastPressTime = -1;
    float total_time = 0;
    bool isPressed = false, isLock = false, isAuto = false;
};

// A short hold lifts a small copy of the node, which follows the finger.
class UILongPressDrag : public Component, public PointerHandler {
public:
    static constexpr float _longClickDuration = 0.3f;
    static UILongPressDrag& Get(Node& go) { return go.GetOrAdd<UILongPressDrag>(); }

    Delegate<Node&> onClick;
    Delegate<Node&, Vec3> dragEnd;  // with where in the world the copy was let go

    bool IsStartDrag() const { return static_cast<bool>(move_target); }

    void OnPress(bool isDown) override;
    void OnDrag(Vec2 delta) override;
    bool TakesDrags() const override { return true; }

private:
    void OnFrame() override;

    double lastPressTime = -1;
    bool isPressed = false;
    Ref<Node> move_target;
};

// Follows the finger, and stays where it is dropped.
class UIDragItem : public DragDropItem {
public:
    FIELDS(UIDragItem, restriction, pressAndHoldDelay, interactable)

    Vec3 oldPosition;  // in the world, when the drag began
    Vec2 total_delta;

protected:
    void OnDragDropStart() override;
    void OnDragDropMove(Vec2 delta) override;
    void OnDragDropRelease(Node*) override {}
};

// Dropped on another of its kind in another container, the two change containers.
class UIDragDropItemExchange : public DragDropItem {
public:
    FIELDS_WITH_BASE(UIDragDropItemExchange, DragDropItem, )

protected:
    void OnClone(Node& source) override { original = source; }
    void OnDragDropStart() override;
    void OnDragDropRelease(Node* surface) override;

private:
    Node& Dragged() const { return original ? *original : GetNode(); }

    Ref<Node> original;
    Ref<PageBehaviour> luaBehaviour;
};

// One of a container's items, each named after its slot; the container's sibling "bg_Grid" holds a marker of that
// name for each slot. Dropped near another marker, the item swaps places and names with the one there.
class MyUIDragItem : public Component, public PointerHandler {
public:
    Delegate<const std::string&, const std::string&> dragFinishDelegate;  // the new name, the old name

    void resetPaneldepth();

    void OnPress(bool isDown) override;
    void OnDragStart() override { OnDragDropStart(); }
    void OnDrag(Vec2 delta) override { OnDragDropMove(delta * WidgetRoot::PixelSizeAdjustment()); }
    bool TakesDrags() const override { return true; }

protected:
    void OnFirstFrame() override;
    virtual void OnDragDropStart();
    virtual void OnDragDropMove(Vec2 delta);
    virtual void OnDragDropRelease();

private:
    void TakeSlot(const Node& marker);
    void GlideTo(Vec3 place);

    Ref<Panel> panel;
    Ref<Node> mGrid_Trans;
    int old_depth = 0;
    Vec3 old_v3;
    int isDragCount = 0;
};

}  // namespace game
