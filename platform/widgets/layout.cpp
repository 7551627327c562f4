/*
 * Places a node's children in cells, of one fixed size or as large as the widgets in them.
 * Reposition passes the child list to Arrange only if it is not empty, and both versions of
 * Arrange rely on that. Each works out places that grow right and down, then shifts them all for
 * the pivot.
 */
#include "widgets/layout.h"

#include <numeric>

#include "engine/register.h"

namespace platform {
namespace {

// What to add to places that grow right and down from the origin, so that the pivot of the whole lies there.
Vec2 PivotShift(Pivot pivot, Vec2 extent) { return (Vec2(0, 1) - PivotOffset(pivot)) * extent; }

void MoveTo(Node& node, Vec2 place) { node.SetLocalPosition({place, node.LocalPosition().z}); }

}  // namespace

REGISTER_COMPONENT(Grid)
REGISTER_COMPONENT(Table)

std::vector<Node*> Arranger::ChildList() const {
    // A copy, so that filtering and sorting leave the node's own order alone.
    std::vector<Node*> children(GetNode().Children().begin(), GetNode().Children().end());
    if (hideInactive) std::erase_if(children, [](const Node* child) { return !child->IsActiveSelf(); });
    if (sortByName) std::ranges::stable_sort(children, {}, &Node::Name);
    return children;
}

void Arranger::Reposition() {
    due_ = false;
    if (const auto children = ChildList(); !children.empty()) Arrange(children);
}

void Arranger::OnAfterFrame() {
    if (due_) Reposition();
}

void Grid::Arrange(const std::vector<Node*>& children) {
    const int count = static_cast<int>(children.size());
    const int perLine = maxPerLine > 0 ? std::min(maxPerLine, count) : count;
    const auto cell = [&](int along, int line) {
        return Vec2(cellWidth, cellHeight) *
               (arrangement == Arrangement::Horizontal ? Vec2(along, line) : Vec2(line, along));
    };
    // The extent runs from the first corner point to the last, without the last cell's size. Five
    // children with maxPerLine 3 and cells of 200 by 200 span (400, 200), and the fifth stands at
    // shift + (200, -200).
    const Vec2 shift = PivotShift(pivot, cell(perLine - 1, (count - 1) / perLine));
    for (int i = 0; i < count; ++i) MoveTo(*children[i], shift + cell(i % perLine, i / perLine) * Vec2(1, -1));
}

void Table::Arrange(const std::vector<Node*>& children) {
    const size_t perRow = columns > 0 ? columns : children.size();
    std::vector<Rect> boxes;  // around each child's own position
    std::vector<float> widths(perRow), heights((children.size() + perRow - 1) / perRow);
    for (size_t i = 0; i < children.size(); ++i) {
        const Node& child = *children[i];
        // Rotation and scale but no translation, because the child's present place must not count
        // towards its size.
        const Rect box = WidgetBounds(child).Transformed(ComposeMatrix({}, child.LocalRotation(), child.LocalScale()));
        boxes.push_back({box.min - padding, box.max + padding});
        widths[i % perRow] = std::max(widths[i % perRow], boxes[i].Size().x);
        heights[i / perRow] = std::max(heights[i / perRow], boxes[i].Size().y);
    }

    // From sizes to far edges.
    std::partial_sum(widths.begin(), widths.end(), widths.begin());
    // Heights of 100, 60 and 80 become 100, 160 and 240, so row 2 starts 160 down and back() is
    // the whole.
    std::partial_sum(heights.begin(), heights.end(), heights.begin());
    const Vec2 shift = PivotShift(pivot, {widths.back(), heights.back()});
    for (size_t i = 0; i < children.size(); ++i) {
        const size_t column = i % perRow, row = i / perRow;
        const Vec2 corner(column > 0 ? widths[column - 1] : 0, row > 0 ? -heights[row - 1] : 0);
        // Puts the top left of the padded box, not the child's own position, on the cell's corner.
        MoveTo(*children[i], shift + corner - Vec2(boxes[i].min.x, boxes[i].max.y));
    }
}

}  // namespace platform
