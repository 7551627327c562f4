// A list of any length drawn with a few items: those that scroll out at one end come back refilled at the other.
// It sits below a scroll view that moves along one axis, and names each item after the row it shows: "0001".
#pragma once

#include <vector>

#include "prelude.h"
#include "widgets/scroll_view.h"

namespace game {

class UIBetterGrid : public Component {
public:
    using BatterCall = Delegate<Node&>;

    int cellWidth = 100, cellHeight = 100;
    int perCellCount = 1;    // items in one line across the scroll direction
    int cacheCount = 5;      // the most items made
    bool Islua = true;       // names count from 1
    bool IsShowbar = false;  // keeps a widget as long as the whole list, so that its bounds are true
    bool IsAwlaysUpdate = false;
    bool IsHalfSize = false;  // that widget counts only half of the first line
    Ref<Widget> widget;
    int maxCount = 0;
    std::string layerName;
    FIELDS(UIBetterGrid, cellWidth, cellHeight, perCellCount, cacheCount, Islua, IsShowbar, IsAwlaysUpdate, IsHalfSize,
           widget, maxCount, layerName)

    // `mCall` fills an item. With `IsNeedRest` the list goes back to its start; with `isPlayTween` the items fly in.
    void InitGridView(const Node& cloneitem, BatterCall mCall, int mDataCount, bool IsNeedRest = true,
                      bool isPlayTween = false);
    // Scrolls that row to the start of the view, or as near to it as the list's end allows.
    void showItemIndex(int posIndex);

    virtual void UpdateItem(Node& item, int index);
    virtual void OnMove(Panel&) { WrapItems(); }

    bool IsResetPosition() const { return mIsResetPosition; }
    void SetIsResetPosition(bool reset) { mIsResetPosition = reset; }

    // The row, counted from 0, that an item shows.
    int RowOf(const Node& item) const;
    const std::vector<Ref<Node>>& Items() const { return mChildren; }
    const Ref<ScrollView>& Scroll() const { return mScroll; }

    void Validate() const override;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override { old_offset = {}; }

private:
    bool CacheScrollView();
    template <class Key>
    void CollectItems(Key sortKey);
    void LayOutItems();
    void KeepScrollPosition(Vec3 panelPosition, Vec2 clipOffset);
    void WrapItems();

    // Places along the scroll axis and across it, both growing with the row.
    Vec2 CellSize() const { return mHorizontal ? Vec2(cellWidth, cellHeight) : Vec2(cellHeight, cellWidth); }
    Vec2 PlaceOf(Vec2 position) const {
        return mHorizontal ? Vec2(position.x, -position.y) : Vec2(-position.y, position.x);
    }
    Vec3 PositionOf(Vec2 place) const { return mHorizontal ? Vec3(place.x, -place.y, 0) : Vec3(place.y, -place.x, 0); }
    Vec3 CellPosition(int index) const;

    Ref<Panel> mPanel;
    Ref<ScrollView> mScroll;
    bool mHorizontal = false;
    std::vector<Ref<Node>> mChildren;
    BatterCall Call;
    bool mIsResetPosition = true;
    int createCount = 0;
    int maxcolOrrowCount = 0;  // lines
    Vec2 old_offset;
    bool IsUpdateItem = false;
};

}  // namespace game
