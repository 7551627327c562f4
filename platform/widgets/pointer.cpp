/*
 * Turns touches, mouse buttons and the wheel into events for the nodes under them. Once a frame
 * DeliverEvents hands each touch or button to Follow, which keeps a Press from its beginning to
 * its end and passes it to Begin, Move and End. HitAt chooses the node through the event cameras
 * and the panels' touch targets. Events go to the node that was pressed, wherever the pointer has
 * moved since, and to a scroll view above it unless a handler takes the drags itself.
 */
#include "widgets/pointer.h"

#include <list>
#include <ranges>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/physics/physics.h"
#include "engine/register.h"
#include "engine/render/camera.h"
#include "engine/time.h"
#include "widgets/canvas.h"
#include "widgets/scroll_view.h"

namespace platform {
namespace {

// In design units.
constexpr float kDragThreshold = 12;
constexpr float kSmallestTouchSize = 80;

struct Press : Pointer {
    Ref<ScrollView> scrollView;  // that the drag goes to as well
};

struct Hit {
    Node* node = nullptr;
    Camera* camera = nullptr;
};

std::vector<EventCamera*> eventCameras;
// A list, so that a Press keeps its address while others come and go; current points to one during
// delivery.
std::list<Press> presses;
// Null except while a Delivery exists.
Pointer* current = nullptr;
Vec3 lastWorldPosition;
Ref<Node> selected;

bool Touches(const Panel::TouchTarget& target, Vec2 worldPoint) {
    const Node& node = target.collider->GetNode();
    const Vec3 scale = node.WorldScale();
    // A node scaled to zero has no inverse to bring the point into its space. The point takes the
    // node's own z, so that it lies in the node's plane.
    return scale.x != 0 && scale.y != 0 &&
           Pointer::TouchRect(target).Contains(node.ToLocal({worldPoint, node.Position().z}));
}

// Panels and their targets are sorted from back to front, so walking both in reverse finds the
// topmost first.
Node* PickThrough(const Camera& camera, LayerMask mask, Vec2 screenPoint) {
    const Vec2 point = camera.ScreenToWorld({screenPoint, 0});
    for (Panel* panel : Canvas::Panels() | std::views::reverse) {
        if (const auto clip = panel->WorldClip(); clip && !clip->Contains(point)) continue;
        const int panelLayer = panel->GetNode().Layer();
        for (const Panel::TouchTarget& target : panel->TouchTargets() | std::views::reverse) {
            Node& node = target.collider->GetNode();
            // A node left on the default layer counts as being on the layer its panel draws on.
            const int layer = node.Layer() == Layers::kDefault ? panelLayer : node.Layer();
            if (mask.Has(layer) && panel->IsVisible(target) && Touches(target, point)) return &node;
        }
        // A list can be dragged by the gaps between its rows too.
        if (panel->Clips() && mask.Has(panelLayer) && panel->GetNode().Get<ScrollView>()) return &panel->GetNode();
    }
    return nullptr;
}

Hit HitAt(Vec2 screenPoint) {
    Hit hit;
    for (const EventCamera* eventCamera : eventCameras) {
        Camera* camera = eventCamera->GetCamera();
        // The camera with the greatest depth wins, but only if it hits something; otherwise those
        // below it get their chance. At equal depth a later hit replaces an earlier one.
        if (!camera || !camera->IsRunning() || (hit.camera && hit.camera->depth > camera->depth)) continue;
        // What a camera does not draw cannot be touched through it.
        const LayerMask mask{eventCamera->eventMask.bits & camera->cullingMask.bits};
        if (Node* node = PickThrough(*camera, mask, screenPoint)) hit = {node, camera};
    }
    return hit;
}

// The argument types are deduced from the event and from the values, so both must agree exactly: a
// float parameter needs a float, not an int.
template <class... Args>
void Tell(const Ref<Node>& node, void (PointerHandler::*event)(Args...), Args... args) {
    if (!node || !node->IsActive()) return;
    node->Notify<PointerHandler>([&](PointerHandler& handler) { (handler.*event)(args...); });
}

ScrollView* ScrollViewFor(Node* node) {
    if (!node) return nullptr;
    bool taken = false;
    // One handler on the node that takes drags is enough to keep the scroll view out of the whole
    // press.
    node->Notify<PointerHandler>([&](const PointerHandler& handler) { taken |= handler.TakesDrags(); });
    return taken ? nullptr : node->GetInParents<ScrollView>();
}

// Makes a pointer the current one while its events are delivered.
class Delivery {
public:
    explicit Delivery(Pointer& pointer) {
        current = &pointer;
        lastWorldPosition = pointer.WorldPosition();
    }
    // Clears current on early returns too. lastWorldPosition stays for use after the event.
    ~Delivery() { current = nullptr; }
};

void Begin(int id, Vec2 position) {
    const Hit hit = HitAt(position);
    // Added before any event goes out, so that IsDown already holds in the handlers.
    Press& press = presses.emplace_back();
    press.id = id;
    press.position = position;
    press.pressed = press.hovered = hit.node;
    press.camera = hit.camera;
    press.scrollView = ScrollViewFor(hit.node);

    const Delivery delivery(press);
    // A press on nothing passes null and so clears the selection.
    Pointer::Select(hit.node);
    if (press.scrollView) press.scrollView->Press(true);
    Tell(press.pressed, &PointerHandler::OnPress, true);
}

void Move(Press& press, Vec2 position) {
    press.delta = position - std::exchange(press.position, position);
    press.totalDelta += press.delta;
    if (press.delta == Vec2()) return;
    press.hovered = HitAt(position).node;

    const Delivery delivery(press);
    if (!press.dragging) {
        // The distance is in screen pixels; at 0.5 design units per pixel a drag starts after 24
        // of them.
        if (glm::length(press.totalDelta) * WidgetRoot::PixelSizeAdjustment() < kDragThreshold) return;
        press.dragging = true;
        // The first drag event carries the whole way since the press, so what is dragged does not
        // lag behind by the threshold.
        press.delta = press.totalDelta;
        Tell(press.pressed, &PointerHandler::OnDragStart);
    }
    Tell(press.pressed, &PointerHandler::OnDrag, press.delta);
    // mayScroll is read after the handlers, so one that clears it during this move already holds
    // back the scroll view.
    if (press.scrollView && press.mayScroll) press.scrollView->Drag();
}

void End(Press& press, bool canceled) {
    // Looked up again because Move skips this when the pointer has not moved, though something
    // else may have come under it.
    press.hovered = HitAt(press.position).node;
    const Delivery delivery(press);
    if (press.dragging) Tell(press.pressed, &PointerHandler::OnDragEnd);
    if (press.scrollView) press.scrollView->Press(false);
    Tell(press.pressed, &PointerHandler::OnPress, false);
    // Comes last, so that handlers of the release can still clear mayClick. Having dragged does
    // not by itself rule out a click. If both nodes are null, Tell does nothing.
    if (!canceled && press.mayClick && press.hovered == press.pressed) Tell(press.pressed, &PointerHandler::OnClick);
}

void Follow(int id, TouchPhase phase, Vec2 position) {
    if (phase == TouchPhase::Began) {
        // A press of the same id that never saw its end is dropped without events, which keeps ids
        // unique in the list.
        presses.remove_if([&](const Press& press) { return press.id == id; });
        return Begin(id, position);
    }
    const auto press = std::ranges::find(presses, id, &Press::id);
    // Usual for mouse buttons: FollowButton reports Ended on every frame in which the button is
    // up.
    if (press == presses.end()) return;
    // Before End, so that the last stretch of movement counts for the drag and for the click.
    Move(*press, position);
    if (phase != TouchPhase::Ended && phase != TouchPhase::Canceled) return;
    End(*press, phase == TouchPhase::Canceled);
    // Only now, so that IsDown still holds during the release and the click.
    presses.erase(press);
}

void FollowButton(int id, int button) {
    const TouchPhase phase = Input::MousePressed(button) ? TouchPhase::Began
                             : Input::MouseHeld(button)  ? TouchPhase::Moved
                                                         : TouchPhase::Ended;
    Follow(id, phase, Input::MousePosition());
}

void TurnWheel(Vec2 amount) {
    // Refs, because a handler told first may destroy the node or the scroll view. No Delivery is
    // made, so Pointer::Current() is null in wheel events.
    const Ref<Node> node = HitAt(Input::MousePosition()).node;
    const Ref<ScrollView> scrollView = ScrollViewFor(node.Get());
    if (amount.y != 0) Tell(node, &PointerHandler::OnScroll, amount.y);
    if (amount.x != 0) Tell(node, &PointerHandler::OnPan, Vec2(amount.x, 0));
    if (amount.y != 0 && scrollView) scrollView->Scroll(amount.y);
    if (amount.x != 0 && scrollView) scrollView->Pan({amount.x, 0});
}

void DeliverEvents() {
    for (const Touch& touch : Input::Touches()) Follow(touch.finger, touch.phase, touch.position);
    FollowButton(Pointer::kRightButton, Input::kRightButton);
    FollowButton(Pointer::kMiddleButton, Input::kMiddleButton);
    if (Input::Wheel() != Vec2()) TurnWheel(Input::Wheel());
}

[[maybe_unused]] const auto& deliveryRegistered = Engine::At(FramePhase::Pointer) += &DeliverEvents;

}  // namespace

REGISTER_COMPONENT(EventCamera)
REGISTER_COMPONENT(EventListener)

Camera* EventCamera::GetCamera() const { return GetNode().Get<Camera>(); }
std::span<EventCamera* const> EventCamera::All() { return eventCameras; }
void EventCamera::OnEnable() { eventCameras.push_back(this); }
void EventCamera::OnDisable() { std::erase(eventCameras, this); }

// The camera is the one that was hit at the press and stays for the whole press; without a hit the
// result is the origin.
Vec3 Pointer::WorldPosition() const { return camera ? Vec3(Vec2(camera->ScreenToWorld({position, 0})), 0) : Vec3(); }
Pointer* Pointer::Current() { return current; }
bool Pointer::IsDown(int id) { return std::ranges::count(presses, id, &Press::id) > 0; }
Vec3 Pointer::LastWorldPosition() { return lastWorldPosition; }
Node* Pointer::Pick(Vec2 screenPoint) { return HitAt(screenPoint).node; }
Node* Pointer::Selected() { return selected.Get(); }

void Pointer::Select(Node* node) {
    if (selected == node) return;
    // The new node is stored before the old one is told, so Selected() already returns the new one
    // in that handler.
    Tell(std::exchange(selected, node), &PointerHandler::OnSelect, false);
    Tell(selected, &PointerHandler::OnSelect, true);
}

Rect Pointer::TouchRect(const Panel::TouchTarget& target) {
    const BoxCollider& collider = *target.collider;
    // A size of exactly 1 on every axis means that the area comes from the widget; any other is
    // used as it is, without the minimum.
    if (collider.size != Vec3(1)) return Rect::Around(collider.center, collider.size);
    // The target's widget may belong to a node above, in which case its rect is of no use here and
    // the bounds of this node serve instead.
    const Node& node = collider.GetNode();
    const Rect rect =
        target.widget && &target.widget->GetNode() == &node ? target.widget->LocalRect() : WidgetBounds(node);
    // Grows about the centre in the node's own units: 50 by 120 becomes 80 by 120.
    return Rect::Around(rect.Center(), glm::max(rect.Size(), Vec2(kSmallestTouchSize)));
}

Multicast<const EventListener&>& EventListener::OnAnyClick() {
    static Multicast<const EventListener&> listeners;
    return listeners;
}

bool EventListener::IsHaveClick() const { return Time::RealNow() - lastClickTime < PROTECTEDTIME; }

void EventListener::OnClick() {
    if (!HasEnabledCollider(GetNode()) || !onClick || IsHaveClick()) return;
    OnAnyClick()(*this);
    // Set before onClick, so that a click arriving from within the callback is already held off.
    lastClickTime = Time::RealNow();
    onClick(GetNode());
    PlayButtonAudio(GetNode());
}

bool HasEnabledCollider(const Node& node) {
    const BoxCollider* collider = node.Get<BoxCollider>();
    return collider && collider->Enabled();
}

}  // namespace platform
