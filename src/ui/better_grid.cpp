/*
 * Shows a long list through a small set of nodes that are moved and refilled as the view scrolls.
 * InitGridView makes the nodes, lays them out from the first cell and fills them through Call;
 * after that WrapItems moves them by whole spans when the clip moves. No node stores its row:
 * RowOf works it out from the local position, so a node must be placed before UpdateItem is called
 * on it. The arithmetic is done in places, with x along the scroll axis and y across it, and
 * PlaceOf and PositionOf convert.
 */
#include "ui/better_grid.h"

#include "core/my_tools.h"
#include "engine/register.h"
#include "ui/animators.h"
#include "widgets/tweener.h"

namespace game {

REGISTER_COMPONENT(UIBetterGrid)

void UIBetterGrid::Validate() const {
    // Cell sizes and perCellCount are used as divisors, so zero must not get through.
    if (std::min({cellWidth, cellHeight, perCellCount, cacheCount}) < 1)
        throw ContentError("sizes and counts start at 1");
}

bool UIBetterGrid::CacheScrollView() {
    mPanel = GetNode().GetInParents<Panel>();
    mScroll = mPanel ? mPanel->GetNode().Get<ScrollView>() : nullptr;
    if (!mScroll) return false;
    mHorizontal = mScroll->movement == ScrollView::Movement::Horizontal;
    // Free or other movement gives false although mPanel and mScroll are now set.
    return mHorizontal || mScroll->movement == ScrollView::Movement::Vertical;
}

Vec3 UIBetterGrid::CellPosition(int index) const {
    return PositionOf(Vec2(index / perCellCount, index % perCellCount) * CellSize());
}

template <class Key>
void UIBetterGrid::CollectItems(Key sortKey) {
    if (!CacheScrollView()) return;
    mChildren.assign(GetNode().Children().begin(), GetNode().Children().end());
    // Items of one line have equal keys when sorted by place, and the stable sort keeps those in
    // child order.
    std::ranges::stable_sort(mChildren, {}, [&](const Ref<Node>& item) { return sortKey(*item); });
    for (int i = 0; i < std::ssize(mChildren); ++i) mChildren[i]->SetLocalPosition(CellPosition(i));
}

void UIBetterGrid::OnCreate() {
    CollectItems([&](const Node& item) { return PlaceOf(item.LocalPosition()).x; });
    WrapItems();
    if (mScroll) mPanel->onClipMove = Delegate(this, &UIBetterGrid::OnMove);
    if (!IsShowbar) return;
    widget = GetNode().GetOrAdd<Widget>();
    widget->SetSize({2, 2});
    // Read before the pivot changes and put back after, so that the change cannot shift the origin
    // the cells are measured from.
    const Vec3 position = GetNode().LocalPosition();
    widget->SetPivot(mHorizontal ? Pivot::Left : Pivot::Top);
    GetNode().SetLocalPosition(position);
}

void UIBetterGrid::InitGridView(const Node& cloneitem, BatterCall mCall, int mDataCount, bool IsNeedRest,
                                bool isPlayTween) {
    createCount = std::min(mDataCount, cacheCount);
    // Rounds up: 10 rows at 3 per line make 4 lines.
    maxcolOrrowCount = (mDataCount + perCellCount - 1) / perCellCount;
    maxCount = mDataCount;
    Call = std::move(mCall);
    if (!CacheScrollView()) return;

    if (IsShowbar && widget) {
        const int cell = static_cast<int>(CellSize().x);
        // With cells of 100 and 4 lines this is 400, or 350 with IsHalfSize. An empty list would
        // give 0 or less, hence the floor of 2.
        const int length = std::max(2, (IsHalfSize ? cell / 2 : cell) + (maxcolOrrowCount - 1) * cell);
        mHorizontal ? widget->SetWidth(length) : widget->SetHeight(length);
    }

    Node& grid = GetNode();
    // Nodes are added but not removed here. When the list shrinks, UpdateItem hides those whose
    // row is past its end.
    if (grid.ChildCount() < createCount) {
        while (grid.ChildCount() < createCount) {
            Node& item = AddChild(grid, cloneitem);
            if (!layerName.empty()) MyTools::SetObjectLayer(item, layerName);
            item.SetName(MyTools::getFourStrByZero(grid.ChildCount()));
        }
        CollectItems([](const Node& item) { return item.Name(); });
    }

    // Taken before the layout, because resetting the scroll view moves both.
    const Vec3 panelPosition = mPanel->GetNode().LocalPosition();
    const Vec2 clipOffset = mPanel->ClipOffset();
    mIsResetPosition = IsNeedRest;
    LayOutItems();
    if (!IsNeedRest) KeepScrollPosition(panelPosition, clipOffset);

    if (isPlayTween) {
        // An entry tween from an earlier call is removed at once, so that the new one starts
        // afresh.
        if (auto* flying = grid.Get<UITweenMove>()) flying->DestroyNow();
        grid.Add<UITweenMove>();
    } else {
        if (auto* timing = grid.Get<PositionTweener>()) timing->SetEnabled(false);
        mScroll->SetEnabled(true);
    }
}

void UIBetterGrid::LayOutItems() {
    for (int i = 0; i < std::ssize(mChildren); ++i) {
        mChildren[i]->SetLocalPosition(CellPosition(i));
        UpdateItem(*mChildren[i], i);
    }
    if (mIsResetPosition) mScroll->ResetPosition();
}

void UIBetterGrid::KeepScrollPosition(Vec3 panelPosition, Vec2 clipOffset) {
    const bool fits = mScroll->IsContainsBounds();
    mScroll->ResetPosition();
    // Content that fits the view stays at the start. Otherwise the old offset comes back and the
    // items are wrapped to it.
    if (fits) return;
    mPanel->GetNode().SetLocalPosition(panelPosition);
    mPanel->SetClipOffset(clipOffset);
    WrapItems();

    const Rect view = mPanel->LocalRect(), content = mScroll->ContentBounds();
    // The list may have become shorter than the old offset needs. In a vertical one, a view bottom
    // of -500 under a content bottom of -300 leaves a gap of 200, so the view goes to the list's
    // end.
    if (mHorizontal ? content.max.x < view.max.x : view.min.y < content.min.y) mScroll->ResetLastPosition();
}

int UIBetterGrid::RowOf(const Node& item) const {
    // Rounding absorbs small drifts in position: 199.98 along and 100 across, with cells of 100
    // and 3 per line, is still row 7.
    const Vec2 cell = glm::round(glm::abs(PlaceOf(item.LocalPosition())) / CellSize());
    return static_cast<int>(cell.y) + perCellCount * static_cast<int>(cell.x);
}

void UIBetterGrid::UpdateItem(Node& item, int) {
    const int row = RowOf(item);
    // Islua adds 1 as a bool, so row 0 becomes "0001". Name and active state are set before Call,
    // which can rely on them.
    item.SetName(MyTools::getFourStrByZero(row + Islua));
    IsUpdateItem = true;
    item.SetActive(row < maxCount);
    if (row < maxCount) Call(item);
}

// Each item goes to the one of its places, a whole span apart, that is nearest the middle of the view and in the list.
void UIBetterGrid::WrapItems() {
    if (mChildren.empty()) return;
    const float cell = CellSize().x;
    const int lines = (static_cast<int>(mChildren.size()) + perCellCount - 1) / perCellCount;
    const float middle = PlaceOf(mPanel->RectIn(GetNode()).Center()).x / cell;

    for (int i = 0; i < std::ssize(mChildren) && mChildren[i]; ++i) {
        const Vec2 place = PlaceOf(mChildren[i]->LocalPosition());
        const int line = static_cast<int>(std::lround(place.x / cell));
        int wrapped = line;
        while (2 * (middle - static_cast<float>(wrapped)) > lines && wrapped + lines < maxcolOrrowCount)
            wrapped += lines;
        while (2 * (static_cast<float>(wrapped) - middle) > lines && wrapped >= lines) wrapped -= lines;
        // An item that keeps its line is not refilled, which saves the call while scrolling within
        // a line.
        if (wrapped == line) continue;
        mChildren[i]->SetLocalPosition(PositionOf({static_cast<float>(wrapped) * cell, place.y}));
        UpdateItem(*mChildren[i], i);
    }
}

void UIBetterGrid::OnFrame() {
    if (!IsAwlaysUpdate || !mPanel || mPanel->ClipOffset() == old_offset) return;
    IsUpdateItem = false;
    WrapItems();
    // The offset counts as handled once a pass has moved nothing; after a pass that moved items,
    // the next frame checks again.
    if (!IsUpdateItem) old_offset = mPanel->ClipOffset();
}

void UIBetterGrid::showItemIndex(int posIndex) {
    if (!CacheScrollView()) return;
    // The scroll view knows only the items there are, so they must stand at the start for it to find that.
    if (std::ranges::none_of(mChildren, [&](const Ref<Node>& item) { return RowOf(*item) == 0; })) LayOutItems();
    mScroll->ResetPosition();
    const float cell = CellSize().x, view = mPanel->LocalRect().Size()[mHorizontal ? 0 : 1];
    const float end = cell * static_cast<float>(maxcolOrrowCount) - view;
    // 20 lines of 100 in a view of 450 end at 1550, so row 18 at one per line stops there and not
    // at 1800. A list shorter than the view has a negative end, which becomes 0.
    const float offset = std::max(0.0f, std::min(cell * static_cast<float>(posIndex / perCellCount), end));
    mScroll->MoveRelative(-PositionOf({offset, 0}));
}

}  // namespace game
