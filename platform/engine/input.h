// Pointer and keyboard state of the current frame. As on a phone, the first finger and the left mouse button are one:
// either shows as both. Positions are screen pixels.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/delegate.h"
#include "engine/math.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 delta;

    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

// Editing keys; characters arrive as text.
enum class Key { Backspace, Delete, Left, Right, Home, End, Return, Escape };

class Input {
public:
    static constexpr int kLeftButton = 0, kRightButton = 1, kMiddleButton = 2;

    static std::span<const Touch> Touches();

    static Vec2 MousePosition();
    static bool MouseHeld(int button);
    static bool MousePressed(int button);
    static bool MouseReleased(int button);
    // A notch of the wheel is 0.1; y is the ordinary wheel, x a sideways pan.
    static Vec2 Wheel();

    static const std::string& Text();
    static std::span<const Key> Keys();
    // What an input method is still putting together.
    static const std::string& Composition();
    // Set while a text field has the focus, so that the window brings up the input method.
    static inline bool wantsText = false;

    // For what the phone shows over the app. It is offered each press first, and sets the flag to keep it to itself.
    static inline Multicast<Vec2, bool&> onPressOffered;
    // While anything covers the whole app, touches under way are cancelled and no input arrives.
    static inline int coverCount = 0;

    // For the window and the pilot. A frame takes events in order, but at most one press or release of each pointer,
    // so that even the quickest tap is seen going down and coming up, each at its own place.
    static void PostTouch(int finger, TouchPhase phase, Vec2 position);
    static void PostMouseButton(int button, bool down, Vec2 position);
    static void PostMouseMove(Vec2 position);
    static void PostWheel(Vec2 amount);
    static void PostText(std::string_view text);
    static void PostComposition(std::string_view text);
    static void PostKey(Key key);

private:
    friend class Engine;
    static void Reset();
    static void BeginFrame();
};

}  // namespace platform
