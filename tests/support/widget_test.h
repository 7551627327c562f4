// A fixture with an interface root and camera, touched through the real input path.
// Points are design units from the middle of the screen.
#pragma once

#include <gmock/gmock.h>

#include "engine/input.h"
#include "engine/screen.h"
#include "support/engine_test.h"
#include "widgets/panel.h"

namespace test {

using namespace platform;

class WidgetTest : public EngineTest {
protected:
    using EngineTest::EngineTest;

    // Puts the nodes, given as the text of a JSON list's elements, on a panel and lets them settle.
    void Show(const std::string& nodes) {
        root = Make(R"({"name": "root", "layer": "UI", "components": {"WidgetRoot": {}, "Panel": {}}, "children": [
            {"name": "Camera", "components": {"EventCamera": {},
                "Camera": {"orthographic": true, "nearPlane": -10, "farPlane": 10}}},)" +
                    nodes + "]}");
        Step(2);
    }

    Node& At(std::string_view path) const { return *Ref(root->Find(path)); }
    template <class T>
    T& At(std::string_view path) const {
        return *Ref(At(path).Get<T>());
    }
    // Where the node is on screen.
    Vec2 Place(std::string_view path) const { return At(path).MatrixTo(*root)[3]; }

    static Vec2 Pixel(Vec2 point) { return Screen::Size() * 0.5f + point / WidgetRoot::PixelSizeAdjustment(); }

    void Press(Vec2 point, int finger = 0) { Input::PostTouch(finger, TouchPhase::Began, Pixel(point)), Step(); }
    void Move(Vec2 point, int finger = 0) { Input::PostTouch(finger, TouchPhase::Moved, Pixel(point)), Step(); }
    void Release(Vec2 point, int finger = 0) { Input::PostTouch(finger, TouchPhase::Ended, Pixel(point)), Step(); }
    void Tap(Vec2 point) { Press(point), Release(point); }

    // Lets go in full flight, unless the finger first rests for some frames.
    void Drag(Vec2 from, Vec2 to, int restFrames = 0) {
        Press(from);
        for (int i = 1; i <= 6; ++i) Move(Lerp(from, to, static_cast<float>(i) / 6));
        Step(restFrames);
        Release(to);
    }

    // So many nodes "0", "1", ... with these members.
    static std::string Repeat(int count, const std::string& members) {
        std::string nodes;
        for (int i = 0; i < count; ++i)
            nodes += (i ? ",{" : "{") + members + R"(, "name": ")" + std::to_string(i) + "\"}";
        return nodes;
    }

    Ref<Node> root;
};

MATCHER_P2(IsAt, x, y, "") {
    *result_listener << "which is " << arg.x << ", " << arg.y;
    return std::abs(arg.x - x) < 1 && std::abs(arg.y - y) < 1;
}

}  // namespace test
