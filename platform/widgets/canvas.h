// Inside the widget layer: the running panels and anchors, and the pass that lays them out before each drawing.
#pragma once

#include <span>

namespace platform {

class Anchor;
class Panel;

class Canvas {
public:
    // Below this alpha nothing is drawn or touched.
    static constexpr float kInvisible = 0.001f;

    static void Add(Panel& panel);
    static void Remove(Panel& panel);
    static void Add(Anchor& anchor);
    static void Remove(Anchor& anchor);
    static void MarkOrderChanged();

    // Back to front, each knowing its widgets as the tree now stands.
    static std::span<Panel* const> Panels();

    static void Layout();
};

}  // namespace platform
