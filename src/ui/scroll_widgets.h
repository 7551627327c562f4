// Ready-made behaviour for lists: a carousel, a marquee and two accordions.
#pragma once

#include "prelude.h"
#include "widgets/layout.h"
#include "widgets/scroll_view.h"

namespace game {

// A carousel: comes to rest on one item, and shrinks the items as they near the screen's edges.
class UIRightOnChild : public ScrollSnapper {
public:
    float springStrength = 8;
    FIELDS_WITH_BASE(UIRightOnChild, ScrollSnapper, springStrength)

    Delegate<> onFinished;
    Delegate<Node*> onCenter;

    void Recenter() override;
    void CenterOn(Node* target);
    void AutoSetScale() override;
    Node* CenteredObject() const { return mCenteredObject.Get(); }

private:
    void OnEnable() override;
    void OnFirstFrame() override { Recenter(); }
    void OnDisable() override;
    void OnDragFinished();

    bool FindScrollView();

    Ref<ScrollView> mScrollView;
    Ref<Node> mCenteredObject;
    Ref<Camera> uiCam;
};

// A tap brings the item to the middle of its carousel or clipping panel.
class UIRightOnClick : public Component, public PointerHandler {
public:
    void OnClick() override;
};

// Hands an item's drags to a scroll view, which need not be the one around it. The press is not handed on.
class MyDragScrollView : public Component, public PointerHandler {
public:
    Ref<ScrollView> scrollView, draggablePanel;  // two names for one thing; the nearest above when both are empty
    FIELDS(MyDragScrollView, scrollView, draggablePanel)

    void OnPress(bool isDown) override;
    void OnDrag(Vec2) override;
    void OnDragEnd() override;
    void OnScroll(float delta) override;
    void OnPan(Vec2 delta) override;
    bool TakesDrags() const override { return true; }

private:
    void OnEnable() override;
    void FindScrollView();

    bool mAutoFind = false;
};

// Keeps a list out of sight for its first, unsettled frame, and starts it from the top whenever it shows.
class ScrollViewReSet : public Component {
private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override { StartRoutine(Reveal()); }
    Routine Reveal();
    void Reset();

    Ref<ScrollView> uisv;
    Ref<Panel> uisv_panel;
    bool isAwake = false;
};

// A marquee. It looks endless when the items from `recoveryIndex` on repeat the first ones.
class TableAutoScroll : public Component {
public:
    Ref<Table> uiTable;  // the node's own when empty
    float speed = 5;
    int recoveryIndex = 0;
    FIELDS(TableAutoScroll, uiTable, speed, recoveryIndex)

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    float startX_ = 0;
    float targetPosX = 0;
};

// What the two accordions share: a row of a table with a block that folds away.
class AccordionRow : public Component {
public:
    Ref<Node> sub_trans, lighton_obj;
    float offset_y = 0;  // of the open block
    FIELDS(AccordionRow, sub_trans, lighton_obj, offset_y)

    bool IsToggle = false;

protected:
    void SetOpen(bool open);
    template <class Row>
    std::vector<Row*> Rows() const;

    Ref<Table> table;
};

// A tap on the header opens or closes this row, closes the others and scrolls it into view.
class SubItemOnClick : public AccordionRow {
public:
    Ref<Node> click_go;   // the header
    Ref<Node> btnBg_obj;  // shown while closed
    float half_item_height = 0;
    FIELDS_WITH_BASE(SubItemOnClick, AccordionRow, click_go, btnBg_obj, half_item_height)

    void OpItem(Node& go);
    void ButtonOnClick(Node& go);

private:
    void OnFirstFrame() override;
    void BringIntoView(const Node& header);

    Ref<ScrollView> uisv;
    bool IsStart = false;
};

// A menu row: either it is the choice itself, or it opens its sub-items to choose from.
class SubItemOnSelect : public AccordionRow {
public:
    Ref<Node> mainTitle, subTile;
    Ref<Node> name_top, name_center;  // the title's places with a subtitle and without
    FIELDS_WITH_BASE(SubItemOnSelect, AccordionRow, mainTitle, subTile, name_top, name_center)

    void ButtonOnClick(Node& go);
    void OnChildClick(Node& go, Node& parent);
    // The sub-item of that number, counted from 1; for any other number the row itself.
    void SelectMe(int luaIndex);

private:
    void OnFirstFrame() override;
    void ShowChoice(bool lit, bool withSubtitle);
};

class SubItemChildOnSelect : public Component {
private:
    void OnFirstFrame() override;
};

}  // namespace game
