// Immediate-mode controls for development tools, drawn over everything. Call them from OnGui, every frame.
#pragma once

#include <deque>
#include <span>
#include <string>
#include <string_view>

#include "engine/math.h"

namespace platform {

// Areas are screen pixels from the top left. Buttons lie above panels and lists, whatever the order of the calls.
class Gui {
public:
    static constexpr int kFontSize = 22;

    // True in the frame in which it is clicked.
    static bool Button(const Rect& area, std::string_view text);
    static void Label(const Rect& area, std::string_view text);
    // A light backing for other controls.
    static void Panel(const Rect& area);
    // A row of buttons of which one is chosen. Returns the choice.
    static int Toolbar(const Rect& area, int chosen, std::span<const std::string> names);
    // Wrapped texts one below the other, moved by dragging or the wheel. Returns the scroll position, kept in range.
    static Vec2 ScrollList(const Rect& area, Vec2 scroll, const std::deque<std::string>& texts, int fontSize,
                           Color color);

private:
    friend class Engine;
    friend class Graphics;

    static void BeginFrame();
    static void Draw();
};

}  // namespace platform
