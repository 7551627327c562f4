// From fingers and the mouse to presses, clicks and drags on nodes.
//
// A node takes touches if it has a BoxCollider and lies on a panel. A collider left at its default size stands for
// the node's widget, grown to a size a finger can hit.
#pragma once

#include <span>

#include "widgets/panel.h"

namespace platform {

class Camera;

// Lets the nodes on the layers of its mask be touched through the node's camera.
class EventCamera : public Component {
public:
    LayerMask eventMask = LayerMask::All();
    FIELDS(EventCamera, eventMask)

    Camera* GetCamera() const;
    // The running ones.
    static std::span<EventCamera* const> All();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// One finger or mouse button, from its press to its release. Places and distances are screen pixels.
struct Pointer {
    static constexpr int kRightButton = -2, kMiddleButton = -3;

    int id = 0;  // a finger, the left button being finger 0
    Vec2 position, delta, totalDelta;
    Ref<Node> pressed, hovered;
    Ref<Camera> camera;
    bool dragging = false;
    // Whoever takes the drag for itself clears these.
    bool mayClick = true, mayScroll = true;

    bool IsPrimary() const { return id >= 0; }
    Vec3 WorldPosition() const;

    // The one whose event is being delivered; null between events.
    static Pointer* Current();
    static bool IsDown(int id);
    // Where the last event happened.
    static Vec3 LastWorldPosition();

    // The node that a touch at that place would reach.
    static Node* Pick(Vec2 screenPoint);
    // In the space of the target's node.
    static Rect TouchRect(const Panel::TouchTarget& target);

    // The node that was pressed last and so has the keyboard.
    static Node* Selected();
    static void Select(Node* node);
};

// For components that react to touches on their node. They are told whether enabled or not.
class PointerHandler {
public:
    virtual void OnPress(bool /*isDown*/) {}
    virtual void OnClick() {}
    virtual void OnDragStart() {}
    virtual void OnDrag(Vec2 /*delta*/) {}
    virtual void OnDragEnd() {}
    virtual void OnScroll(float /*delta*/) {}
    virtual void OnPan(Vec2 /*delta*/) {}
    virtual void OnSelect(bool /*isSelected*/) {}

    // Unless a handler on the node takes them, drags and the wheel also go to the scroll view around it.
    virtual bool TakesDrags() const { return false; }

protected:
    ~PointerHandler() = default;
};

// Hands a node's touches to code that is not a component.
class EventListener : public Component, public PointerHandler {
public:
    // A second click within so many seconds of real time is dropped.
    static constexpr float PROTECTEDTIME = 0.5f;

    static EventListener& Get(Node& node) { return node.GetOrAdd<EventListener>(); }
    static void SetOnClick(Node& go, Delegate<Node&> onClick) { Get(go).onClick = std::move(onClick); }

    // `=` replaces the listeners, `+=` adds one.
    Multicast<Node&> onClick, onDragStart, onDragEnd;
    Multicast<Node&, bool> onPress;
    Multicast<Node&, Vec2> onDrag, onPan;
    Multicast<Node&, float> onScroll;

    // Numbers that a template gives a button, for whoever listens to onAnyClick; 0 for none.
    int TriggerId = 0, CDT_TriggerId = 0;
    FIELDS(EventListener, TriggerId, CDT_TriggerId)

    // Hears every accepted click of every listener, before its own callbacks.
    static Multicast<const EventListener&>& OnAnyClick();

    double lastClickTime = -INFINITY;
    bool IsHaveClick() const;

    // Buttons are silent.
    void PlayButtonAudio(Node&) {}

    void OnClick() override;
    void OnPress(bool isDown) override { onPress(GetNode(), isDown); }
    void OnDragStart() override { onDragStart(GetNode()); }
    void OnDrag(Vec2 delta) override { onDrag(GetNode(), delta); }
    void OnDragEnd() override { onDragEnd(GetNode()); }
    void OnScroll(float delta) override { onScroll(GetNode(), delta); }
    void OnPan(Vec2 delta) override { onPan(GetNode(), delta); }
};

bool HasEnabledCollider(const Node& node);

}  // namespace platform
