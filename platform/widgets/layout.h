// Components that arrange the children of their node: on their first frame, and whenever they are asked.
#pragma once

#include "widgets/widget.h"

namespace platform {

class Arranger : public Component {
public:
    bool hideInactive = true;  // inactive children take no place
    bool sortByName = false;
    // Where the whole lies relative to the node; from the top left it grows right and down.
    Pivot pivot = Pivot::TopLeft;
    FIELDS(Arranger, hideInactive, sortByName, pivot)

    std::vector<Node*> ChildList() const;

    void Reposition();
    // At the end of this frame.
    void RepositionSoon() { due_ = true; }

protected:
    virtual void Arrange(const std::vector<Node*>& children) = 0;
    void OnAfterFrame() override;

private:
    bool due_ = true;
};

// Cells of one size; each child stands on its cell's corner point.
class Grid : public Arranger {
public:
    enum class Arrangement { Horizontal, Vertical };
    NESTED_ENUM_NAMES(Arrangement, Horizontal, Vertical)

    Arrangement arrangement = Arrangement::Horizontal;
    int maxPerLine = 0;  // 0 for one line
    float cellWidth = 200, cellHeight = 200;
    FIELDS_WITH_BASE(Grid, Arranger, arrangement, maxPerLine, cellWidth, cellHeight)

protected:
    void Arrange(const std::vector<Node*>& children) override;
};

// Rows and columns as large as the widgets in them.
class Table : public Arranger {
public:
    int columns = 0;  // 0 for one row
    Vec2 padding;     // on each side of each cell
    FIELDS_WITH_BASE(Table, Arranger, columns, padding)

protected:
    void Arrange(const std::vector<Node*>& children) override;
};

}  // namespace platform
