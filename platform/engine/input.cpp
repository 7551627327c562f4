/*
 * Queues what is posted and, once a frame, turns it into the state that the getters show until the
 * next frame. Each event is a closure that BeginFrame runs in order; one that returns false stays
 * at the front and holds back all those behind it. After the queue, WithholdFromApp removes the
 * presses that something over the app takes, and only then does MirrorFirstFinger copy the first
 * finger to the left button, so that a press taken away does not show as a click.
 */
#include "engine/input.h"

#include <array>
#include <deque>
#include <functional>
#include <vector>

namespace platform {
namespace {

struct Button {
    // `changed` tells a press or release of this frame from a button that merely stays down or up,
    // and makes a second change wait.
    bool held = false, changed = false;
};

struct State {
    // An event returns false when it has to wait for the next frame.
    std::deque<std::function<bool()>> events;

    std::vector<Touch> touches;
    Vec2 mouse, wheel;
    std::array<Button, 3> buttons;
    std::string text, composition;
    std::vector<Key> keys;
} state;

bool ApplyTouch(int finger, TouchPhase phase, Vec2 position) {
    const auto touch = std::ranges::find(state.touches, finger, &Touch::finger);
    const bool known = touch != state.touches.end();
    // A finger that went down or came up in this frame takes nothing more until the next, not even
    // a move. A press and release posted together therefore show as Began in one frame and Ended
    // in the next.
    if (known && (touch->phase == TouchPhase::Began || touch->IsOver())) return false;

    if (known && phase != TouchPhase::Began) {
        touch->delta += position - touch->position;
        touch->position = position;
        // The delta adds up over the frame. A move by nothing leaves the touch Stationary, while
        // moves of +3 and -3 leave it Moved with a delta of zero.
        if (phase != TouchPhase::Moved || touch->delta != Vec2()) touch->phase = phase;
    } else if (!known && phase == TouchPhase::Began) {
        state.touches.push_back({finger, phase, position});
    }
    // Also without a touch, so the mouse position follows a pointer that moves with no button
    // down.
    if (finger == 0) state.mouse = position;
    return true;
}

// Offers each new press to the listeners, with `taken` already set while the app is covered. A
// taken touch is erased, so the later moves and release of that finger find no touch and are
// ignored.
void WithholdFromApp() {
    std::erase_if(state.touches, [](const Touch& touch) {
        if (touch.phase != TouchPhase::Began) return false;
        bool taken = Input::coverCount > 0;
        Input::onPressOffered(touch.position, taken);
        return taken;
    });
    if (Input::coverCount == 0) return;
    // The app sees Canceled for one frame, then BeginFrame drops the touch. MirrorFirstFinger runs
    // afterwards and leaves the left button up without a release.
    for (Touch& touch : state.touches) touch.phase = TouchPhase::Canceled;
    state.buttons = {};
    state.wheel = {};
    state.text.clear();
    state.keys.clear();
}

void MirrorFirstFinger() {
    const auto touch = std::ranges::find(state.touches, 0, &Touch::finger);
    if (touch == state.touches.end()) return;
    // A cancelled touch lets go of the button without counting as a release.
    const bool changed = touch->phase == TouchPhase::Began || touch->phase == TouchPhase::Ended;
    state.buttons[Input::kLeftButton] = {!touch->IsOver(), changed};
}

}  // namespace

std::span<const Touch> Input::Touches() { return state.touches; }
Vec2 Input::MousePosition() { return state.mouse; }
bool Input::MouseHeld(int button) { return state.buttons.at(button).held; }
bool Input::MousePressed(int button) { return state.buttons.at(button).changed && MouseHeld(button); }
bool Input::MouseReleased(int button) { return state.buttons.at(button).changed && !MouseHeld(button); }
Vec2 Input::Wheel() { return state.wheel; }
const std::string& Input::Text() { return state.text; }
std::span<const Key> Input::Keys() { return state.keys; }
const std::string& Input::Composition() { return state.composition; }

void Input::PostTouch(int finger, TouchPhase phase, Vec2 position) {
    state.events.push_back([=] { return ApplyTouch(finger, phase, position); });
}

void Input::PostMouseButton(int button, bool down, Vec2 position) {
    // The left button travels as finger 0 and reaches `buttons` only through MirrorFirstFinger.
    if (button == kLeftButton) return PostTouch(0, down ? TouchPhase::Began : TouchPhase::Ended, position);
    state.events.push_back([=] {
        Button& changing = state.buttons.at(button);
        if (changing.changed) return false;
        // A press of a button already held compares equal and does not count as a new press.
        changing = {down, down != changing.held};
        state.mouse = position;
        return true;
    });
}

void Input::PostMouseMove(Vec2 position) { PostTouch(0, TouchPhase::Moved, position); }

void Input::PostWheel(Vec2 amount) {
    state.events.push_back([=] { return state.wheel += amount, true; });
}

// A frame's text comes before its keys, so text that follows a key waits.
void Input::PostText(std::string_view text) {
    // The closure owns a copy, as it may run frames later, when the caller's text is gone.
    state.events.push_back([text = std::string(text)] {
        if (!state.keys.empty()) return false;
        state.text += text;
        state.composition.clear();
        return true;
    });
}

// Unlike text, the composition outlives the frame: it stays until another replaces it or finished
// text arrives.
void Input::PostComposition(std::string_view text) {
    state.events.push_back([text = std::string(text)] { return state.composition = text, true; });
}

void Input::PostKey(Key key) {
    state.events.push_back([=] { return state.keys.push_back(key), true; });
}

// Drops the waiting events too. The cover count and the press listeners are not part of the state
// and stay as they are.
void Input::Reset() { state = {}; }

void Input::BeginFrame() {
    // Finished touches go before new events are applied, so that the same finger can press again
    // in this frame.
    std::erase_if(state.touches, [](const Touch& touch) { return touch.IsOver(); });
    for (Touch& touch : state.touches) touch = {touch.finger, TouchPhase::Stationary, touch.position};
    for (Button& button : state.buttons) button.changed = false;
    state.wheel = {};
    state.text.clear();
    state.keys.clear();

    while (!state.events.empty() && state.events.front()()) state.events.pop_front();
    WithholdFromApp();
    MirrorFirstFinger();
}

}  // namespace platform
