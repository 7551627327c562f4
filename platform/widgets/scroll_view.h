// Scrolling: a clipping panel that follows the finger, glides on and springs back, and the components that steer it.
// Distances are in the panel's own space; a positive move carries the content right or up.
#pragma once

#include "widgets/controls.h"

namespace platform {

class ScrollView;

// Moves a panel's node to a place, ever more slowly, while its clip region stays where it is. Enabled while it runs.
class PanelSpring : public Component {
public:
    static PanelSpring& Begin(Node& panel, Vec3 target, float strength);

    Vec3 target;  // a local position
    float strength = 10;
    Delegate<> onFinished;
    // After each step, if the panel has a scroll view.
    Delegate<> onDraged;

protected:
    void OnFrame() override;
};

// A component that makes a scroll view come to rest on one of its items.
class ScrollSnapper : public Component {
public:
    virtual void Recenter() = 0;
    // Called as the content moves.
    virtual void AutoSetScale() {}

    // A drag this long, in pixels, moves on by one item even if the same one is still nearest; 0 for never.
    float nextPageThreshold = 0;
    FIELDS(ScrollSnapper, nextPageThreshold)

protected:
    // The node's active children, in its grid's order if it has one.
    std::vector<Node*> Items() const;
    // The item nearest the middle once the content has moved on by `glide`, or the neighbour of `current` that the
    // drag under way asks for. Null without items.
    Node* PickItem(const ScrollView& view, Vec2 glide, const Node* current) const;
};

// On a node with a clipping Panel. Drags on anything inside reach it by themselves.
class ScrollView : public Component, public CallTarget {
public:
    enum class Movement { Horizontal, Vertical, Unrestricted, Custom };
    NESTED_ENUM_NAMES(Movement, Horizontal, Vertical, Unrestricted, Custom)

    Movement movement = Movement::Vertical;
    Vec2 customMovement{1, 0};
    // Where the content starts, and where it stays if it is smaller than the view.
    Pivot contentPivot = Pivot::TopLeft;
    bool restrictWithinPanel = true;
    bool disableDragIfFits = false;
    Ref<ScrollBar> horizontalScrollBar, verticalScrollBar;
    FIELDS(ScrollView, movement, customMovement, contentPivot, restrictWithinPanel, disableDragIfFits,
           horizontalScrollBar, verticalScrollBar)

    Multicast<> onDragStarted, onDragFinished, onMomentumMove, onStoppedMoving;
    Ref<ScrollSnapper> centerOnChild, rightOnChild;

    Panel& GetPanel() const;
    Rect ContentBounds() const { return WidgetBounds(GetNode()); }
    bool CanMoveHorizontally() const { return Freedom().x != 0; }
    bool CanMoveVertically() const { return Freedom().y != 0; }
    // Whether the view is larger than the content along the way it scrolls.
    bool IsContainsBounds() const;
    // Whether there was anything to scroll when it was last pressed.
    bool IsShouldMove() const { return shouldMove_; }
    bool IsDragging() const { return pointer_ && dragging_; }
    bool IsRunningSpring() const;

    // How much further the content would glide if left alone.
    Vec2 RemainingGlide() const;
    void StopMomentum() { velocity_ = {}; }
    void DisableSpring();

    void MoveRelative(Vec3 relative);
    // The move that brings a node to the middle of the view.
    Vec3 MoveToCenter(const Node& target) const;
    // (0, 0) shows the content's top left, (1, 1) its bottom right.
    void SetDragAmount(float x, float y);
    void ResetPosition();
    // Brings content that has left the view back; false if none has.
    bool RestrictWithinBounds(bool instant);
    void UpdateScrollbars();

    // These three do nothing on an inactive node.
    void SetMyDragAmount(float x, float y, bool updateScrollbars);
    void ResetLastPosition();
    void MoveTrueRelativeAndResetPosition(Vec3 relative);

    void ScrollTo(const Node& target, bool needSpring, float strength);
    void OnSpringMove(Vec3 pos);
    void OnRightOnEnable(const Delegate<>& /*luafuc*/ = {}) { EnableSnapper(false, true); }
    void OnRightOnDisable() { EnableSnapper(false, false); }
    void OnCenterOnEnable(const Delegate<>& /*luafuc*/ = {}) { EnableSnapper(true, true); }
    void Call(std::string_view name, float argument) override;

    // For the current pointer. A drag without a press takes hold by itself.
    void Press(bool isDown);
    void Drag();
    void Scroll(float delta);
    void Pan(Vec2 delta);

protected:
    void OnFirstFrame() override;
    void OnAfterFrame() override;
    void OnDisable() override;

private:
    Vec2 Freedom() const;
    Vec2 Overshoot() const;
    Vec2 OffsetFor(Vec2 dragAmount) const;
    void Release();
    void Glide(float elapsed);
    void OnScrollBar(float);
    void EnableSnapper(bool centering, bool enabled);

    std::optional<int> pointer_;
    bool dragging_ = false;
    bool shouldMove_ = false;
    bool updatingBars_ = false;
    Vec2 velocity_;
    Vec2 draggedThisFrame_;
};

// On the parent of a scroll view's items: the one nearest the middle is pulled there.
class CenterOnChild : public ScrollSnapper {
public:
    float springStrength = 10;
    FIELDS_WITH_BASE(CenterOnChild, ScrollSnapper, springStrength)

    Delegate<Node&> onCenter;
    Delegate<> onFinished;

    Node* CenteredObject() const { return centered_.Get(); }
    void Recenter() override;
    void CenterOn(Node& target, bool noSpring = false);

protected:
    void OnEnable() override;
    void OnFirstFrame() override { Recenter(); }

private:
    Ref<Node> centered_;
};

// On the parent of a scroll view's items: one that leaves at one end comes round at the other.
class WrapContent : public Component {
public:
    float itemSize = 100;
    // The items' places are numbered from 0; with equal limits they go on without end.
    int minIndex = 0, maxIndex = 0;
    FIELDS(WrapContent, itemSize, minIndex, maxIndex)

    // The item and its new place.
    Delegate<Node&, int> onInitializeItem;

protected:
    void OnFirstFrame() override;

private:
    void Wrap(Panel& panel);
    void Put(Node& item, int index);

    Vec2 step_;
};

}  // namespace platform
