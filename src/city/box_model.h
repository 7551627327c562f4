// Makes a car's icon follow the finger, and tells when it is picked up and dropped.
#pragma once

#include "prelude.h"
#include "widgets/drag_drop.h"

namespace game {

class BoxModel : public DragDropItem {
public:
    using UpMouseDelegate = Delegate<Node&>;

    // Both are given the icon's node.
    Multicast<Node&> UpMouseEvent, DownMouseEvent;

    // Puts the icon back on its slot.
    void Clear();

private:
    void OnCreate() override;
    void OnDragDropStart() override;
    void OnDragDropMove(Vec2 delta) override;
    void OnDragDropEnd() override;

    Vec3 ScreenSpace;  // where the drag began
    Vec3 pos;
    int depth = 0;
    Ref<Widget> icon_;
};

}  // namespace game
