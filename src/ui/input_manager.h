// Raw touches and the mouse as listener calls, for whatever is not a widget. Positions are screen pixels.
#pragma once

#include <vector>

#include "engine/input.h"
#include "engine/node.h"
#include "prelude.h"

namespace game {

struct MulTouchData {
    int id = 0;  // the touch's place in the frame's list
    float x = 0, y = 0;
};

// Declares an event's listener list with its four operations: Add<Event>Handle and Remove<Event>Handle on the
// component, and Add<Event>Listener and Remove<Event>Listener for the single instance.
#define INPUT_EVENT(Event, ...)                                                                                 \
public:                                                                                                         \
    void Add##Event##Handle(Delegate<__VA_ARGS__> handler) { on##Event##_ += std::move(handler); }              \
    void Remove##Event##Handle(const Delegate<__VA_ARGS__>& handler) { on##Event##_ -= handler; }               \
    static void Add##Event##Listener(Delegate<__VA_ARGS__> handler) { Instance().Add##Event##Handle(handler); } \
    static void Remove##Event##Listener(const Delegate<__VA_ARGS__>& handler) {                                 \
        Instance().Remove##Event##Handle(handler);                                                              \
    }                                                                                                           \
                                                                                                                \
private:                                                                                                        \
    Multicast<__VA_ARGS__> on##Event##_;

class InputManager : public Component {
    INPUT_EVENT(TouchBegin, float, float)
    INPUT_EVENT(TouchMove, float, float)
    INPUT_EVENT(TouchHold, float, float)
    INPUT_EVENT(TouchEnd, float, float)
    INPUT_EVENT(Click, float, float)
    INPUT_EVENT(MulTouchHold, int, const std::vector<MulTouchData>&)
    INPUT_EVENT(MulTouchMove, int, const std::vector<MulTouchData>&)
    INPUT_EVENT(MulTouchEnd, )
    INPUT_EVENT(Scale, float)  // of a pinch or the wheel

public:
    // Found on the node "InputManager", or made there.
    static InputManager& Instance();

    float MouseX() const { return mouse_.x; }
    float MouseY() const { return mouse_.y; }
    int MulTouchLen() const { return mulTouchLen; }

private:
    void OnFrame() override;
    void ReadFinger(const Touch& touch);
    void ReadFingers(std::span<const Touch> touches);
    void ReadMouse();
    void ReportClick();
    void ReportScale(float delta);

    Vec2 mouse_, mouseBeginPos;
    int mulTouchLen = 0;
    std::vector<MulTouchData> mulDatas;
    float scaleValue = 0;
};

#undef INPUT_EVENT

}  // namespace game
