/*
 * Moves lists and folds their rows in answer to taps, drags and time. A carousel hooks itself into
 * the scroll view above it, picks an item when a drag ends and lets a spring carry the panel
 * there. The accordion rows keep no common list: the tapped row collects its siblings through the
 * table, sets the state of each one and then has the table laid out again. The rows look up their
 * table on the first frame, and some entry points repeat that lookup so that they can be called
 * earlier.
 */
#include "ui/scroll_widgets.h"

#include "core/debugger.h"
#include "core/my_tools.h"
#include "engine/register.h"
#include "engine/render/camera.h"
#include "engine/scenes.h"
#include "engine/time.h"

namespace game {

REGISTER_COMPONENT(UIRightOnChild)
REGISTER_COMPONENT(UIRightOnClick)
REGISTER_COMPONENT(MyDragScrollView)
REGISTER_COMPONENT(ScrollViewReSet)
REGISTER_COMPONENT(TableAutoScroll)
REGISTER_COMPONENT(SubItemOnClick)
REGISTER_COMPONENT(SubItemOnSelect)
REGISTER_COMPONENT(SubItemChildOnSelect)

void UIRightOnChild::OnEnable() {
    // Empty until the first Recenter has searched for it, so the first enable does nothing here.
    if (!mScrollView) return;
    mScrollView->rightOnChild = *this;
    Recenter();
}

void UIRightOnChild::OnDisable() {
    if (mScrollView) mScrollView->rightOnChild = nullptr;
}

void UIRightOnChild::OnDragFinished() {
    // The drag callbacks stay subscribed while the carousel is disabled, which is why it checks.
    if (Enabled()) Recenter();
}

bool UIRightOnChild::FindScrollView() {
    // Returning early also keeps the callbacks below from being added twice.
    if (mScrollView) return true;
    mScrollView = GetNode().GetInParents<ScrollView>();
    if (!mScrollView) {
        Debugger::LogWarning("UIRightOnChild requires a ScrollView on a parent node in order to work");
        SetEnabled(false);
        return false;
    }
    if (const Node* camera = Scenes::Find("Camera")) uiCam = camera->Get<Camera>();
    mScrollView->rightOnChild = *this;
    const Delegate dragFinished(this, &UIRightOnChild::OnDragFinished);
    mScrollView->onDragFinished += dragFinished;
    for (const Ref<ScrollBar>& bar : {mScrollView->horizontalScrollBar, mScrollView->verticalScrollBar}) {
        if (bar) bar->onDragFinished += dragFinished;
    }
    return true;
}

void UIRightOnChild::Recenter() {
    // Only a hundredth of the glide counts, so a fling moves the carousel hardly further than the finger did.
    constexpr float kGlideShare = 0.01f;
    if (!FindScrollView() || GetNode().ChildCount() == 0) return;
    CenterOn(PickItem(*mScrollView, mScrollView->RemainingGlide() * kGlideShare, mCenteredObject.Get()));
}

void UIRightOnChild::CenterOn(Node* target) {
    // A null target or a missing scroll view clears the centred item, and onCenter is still
    // called, with null.
    mCenteredObject = FindScrollView() ? target : nullptr;
    if (mCenteredObject) {
        target->SetLocalScale(1);
        Node& panel = mScrollView->GetNode();
        const Vec3 goal = panel.LocalPosition() + mScrollView->MoveToCenter(*target);
        PanelSpring& spring = PanelSpring::Begin(panel, goal, springStrength);
        spring.onFinished = onFinished;
        spring.onDraged = Delegate(this, &UIRightOnChild::AutoSetScale);
    }
    onCenter(mCenteredObject.Get());
}

void UIRightOnChild::AutoSetScale() {
    if (!uiCam) return;
    // An item is full size in the middle, 0.75 at a viewport x of 0.25 or 0.75, and half size at
    // either edge.
    for (Node* item : Items()) item->SetLocalScale(1 - std::abs(uiCam->WorldToViewport(item->Position()).x - 0.5f));
}

void UIRightOnClick::OnClick() {
    // An item inside a carousel is left to it, so a tap does nothing while that carousel is
    // disabled.
    if (auto* carousel = GetNode().GetInParents<UIRightOnChild>()) {
        if (carousel->Enabled()) carousel->CenterOn(&GetNode());
        return;
    }
    const Panel* panel = GetNode().GetInParents<Panel>();
    if (!panel || !panel->Clips()) return;
    Node& scrolled = panel->GetNode();
    // An item at (300, -80) in the panel's space gives the goal (-300, 80). An axis the view
    // cannot scroll keeps its present position instead.
    Vec3 goal = -scrolled.ToLocal(GetNode().Position());
    if (const ScrollView* view = scrolled.Get<ScrollView>()) {
        if (!view->CanMoveHorizontally()) goal.x = scrolled.LocalPosition().x;
        if (!view->CanMoveVertically()) goal.y = scrolled.LocalPosition().y;
    }
    PanelSpring::Begin(scrolled, goal, 6);
}

void MyDragScrollView::OnEnable() {
    if (!scrollView) scrollView = std::exchange(draggablePanel, nullptr);
    FindScrollView();
}

void MyDragScrollView::FindScrollView() {
    // Once set, this stays set: a view found by searching is looked up again at each enable and
    // press, so an item may change parents, while an assigned view is kept.
    mAutoFind |= !scrollView;
    if (mAutoFind) scrollView = GetNode().GetInParents<ScrollView>();
}

void MyDragScrollView::OnPress(bool) { FindScrollView(); }

void MyDragScrollView::OnDrag(Vec2) {
    if (scrollView) scrollView->Drag();
}

void MyDragScrollView::OnDragEnd() {
    if (scrollView) scrollView->Press(false);
}

void MyDragScrollView::OnScroll(float delta) {
    if (scrollView) scrollView->Scroll(delta);
}

void MyDragScrollView::OnPan(Vec2 delta) {
    if (scrollView) scrollView->Pan(delta);
}

void ScrollViewReSet::OnCreate() {
    uisv = GetNode().GetInChildren<ScrollView>();
    uisv_panel = GetNode().Get<Panel>();
    if (uisv_panel) uisv_panel->SetAlpha(0);
}

void ScrollViewReSet::OnEnable() {
    // Still false on the first enable, which leaves the first reset to Reveal; later enables reset
    // at once.
    if (isAwake) Reset();
}

Routine ScrollViewReSet::Reveal() {
    isAwake = true;
    co_await NextFrame();
    Reset();
}

void ScrollViewReSet::Reset() {
    if (uisv) uisv->ResetPosition();
    if (uisv_panel) uisv_panel->SetAlpha(1);
}

void TableAutoScroll::OnFirstFrame() {
    if (!uiTable) uiTable = GetNode().Get<Table>();
    if (!uiTable) return Debugger::LogError("TableAutoScroll found no table");
    const WidgetRoot* root = GetNode().GetInParents<WidgetRoot>();
    startX_ = static_cast<float>(-(root ? root->manualWidth : 0) / 2);
    uiTable->Reposition();
    uiTable->GetNode().SetLocalPosition({startX_, 0, 0});
    // With a width of 750 and the item at x 600, the table starts at -375 and jumps back once it
    // is past -975. The table must hold more than `recoveryIndex` items, as `at` throws otherwise.
    targetPosX = startX_ - uiTable->ChildList().at(recoveryIndex)->LocalPosition().x;
}

void TableAutoScroll::OnFrame() {
    if (!uiTable) return;
    const Vec3 position = uiTable->GetNode().LocalPosition();
    uiTable->GetNode().SetLocalPosition(position.x < targetPosX ? Vec3(startX_, 0, 0)
                                                                : position - kRight * speed * Time::Delta());
}

// A closed block is flat, and so takes no room in the table.
void AccordionRow::SetOpen(bool open) {
    IsToggle = open;
    if (!sub_trans) return;
    sub_trans->SetLocalPosition({0, open ? offset_y : 0, 0});
    sub_trans->SetLocalScale({1, open, open});
}

template <class Row>
std::vector<Row*> AccordionRow::Rows() const {
    std::vector<Row*> rows;
    for (const Node* child : table ? table->ChildList() : std::vector<Node*>()) {
        // A child without such a row is skipped, and without a table the result is empty.
        if (Row* row = child->GetInChildren<Row>()) rows.push_back(row);
    }
    return rows;
}

void SubItemOnClick::OnFirstFrame() {
    table = GetNode().GetInParents<Table>();
    uisv = GetNode().GetInParents<ScrollView>();
    // OpItem runs this too. IsStart is set only when the table and the header are there, so the
    // tap is subscribed once and a failed attempt can be repeated.
    if (!table || !click_go || std::exchange(IsStart, true)) return;
    EventListener::Get(*click_go).onClick += Delegate(this, &SubItemOnClick::ButtonOnClick);
}

void SubItemOnClick::OpItem(Node& go) {
    OnFirstFrame();
    ButtonOnClick(go);
}

void SubItemOnClick::ButtonOnClick(Node& go) {
    if (!table) return;
    // Flipped before the loop, which reads it back: the first tap on a header opens its row, the
    // second closes it, and the other rows close both times.
    IsToggle = !IsToggle;
    for (SubItemOnClick* row : Rows<SubItemOnClick>()) {
        row->SetOpen(row->click_go == &go && row->IsToggle);
        MyTools::SetActive(row->lighton_obj, row->IsToggle);
        MyTools::SetActive(row->btnBg_obj, !row->IsToggle);
    }
    // Done at once, because BringIntoView measures the new layout next.
    table->Reposition();
    if (uisv) BringIntoView(go);
}

void SubItemOnClick::BringIntoView(const Node& header) {
    const Node& space = table->GetNode();
    const float top = WidgetBounds(space, header).value_or(Rect()).max.y;
    // Scrolls only when the header's top is level with the view's upper edge or above it. With a
    // top of -300, a half height of 40 and content 1000 high, the amount is 340 / 1000 = 0.34.
    if (uisv->CanMoveVertically() && uisv->GetPanel().RectIn(space).max.y <= top) {
        uisv->SetMyDragAmount(0, (half_item_height - top) / uisv->ContentBounds().Size().y, false);
    }

    // Read after the scroll above, so that the checks below see the content where it is now.
    const Rect view = uisv->GetPanel().LocalRect(), content = uisv->ContentBounds();
    const bool horizontal = uisv->CanMoveHorizontally(), vertical = uisv->CanMoveVertically();
    if (uisv->IsContainsBounds()) {
        if ((horizontal && view.min.x < content.max.x) || (vertical && view.max.y < content.max.y))
            uisv->ResetPosition();
    } else if ((horizontal && content.min.x < view.max.x) || (vertical && content.min.y > view.min.y)) {
        uisv->ResetLastPosition();
    }
}

void SubItemOnSelect::OnFirstFrame() {
    table = GetNode().GetInParents<Table>();
    if (table) EventListener::Get(GetNode()).onClick += Delegate(this, &SubItemOnSelect::ButtonOnClick);
}

void SubItemOnSelect::ShowChoice(bool lit, bool withSubtitle) {
    MyTools::SetActive(lighton_obj, lit);
    MyTools::SetActive(mainTitle, true);
    MyTools::SetActive(subTile, withSubtitle);
    // Without a place to go to, the title stays where it was.
    if (const Ref<Node>& place = withSubtitle ? name_top : name_center; place && mainTitle) {
        mainTitle->SetLocalPosition(place->LocalPosition());
    }
}

void SubItemOnSelect::ButtonOnClick(Node&) {
    const bool hasSubItems = sub_trans && sub_trans->ChildCount() > 0;
    // A row without sub-items that is already the choice ignores the tap; one with sub-items goes
    // on and stays open.
    if (!table || (!hasSubItems && IsToggle)) return;
    for (SubItemOnSelect* row : Rows<SubItemOnSelect>()) {
        row->SetOpen(row == this);
        // A row with sub-items only unfolds here, and the lit row stays lit until a sub-item is
        // clicked.
        if (!hasSubItems) row->ShowChoice(row == this, false);
    }
    table->RepositionSoon();
}

void SubItemOnSelect::OnChildClick(Node&, Node& parent) {
    for (SubItemOnSelect* row : Rows<SubItemOnSelect>()) {
        // Only the parent decides which row is chosen; the clicked sub-item itself is not looked
        // at.
        const bool chosen = &row->GetNode() == &parent;
        row->SetOpen(false);
        row->ShowChoice(chosen, chosen);
    }
    if (table) table->RepositionSoon();
}

void SubItemOnSelect::SelectMe(int luaIndex) {
    // Looked up here as well, so that this works before OnFirstFrame has run.
    if (!table) table = GetNode().GetInParents<Table>();
    const Grid* grid = sub_trans ? sub_trans->GetInChildren<Grid>() : nullptr;
    const std::vector<Node*> items = grid ? grid->ChildList() : std::vector<Node*>();
    // With three items, 3 picks items[2], while 0 or 4 counts as a click on the row.
    luaIndex >= 1 && luaIndex <= std::ssize(items) ? OnChildClick(*items[luaIndex - 1], GetNode())
                                                   : ButtonOnClick(GetNode());
}

void SubItemChildOnSelect::OnFirstFrame() {
    SubItemOnSelect* row = GetNode().GetInParents<SubItemOnSelect>();
    // The row's own node goes along as the parent, by which OnChildClick tells the chosen row from
    // the others.
    if (row) EventListener::Get(GetNode()).onClick += {row, [row](Node& go) { row->OnChildClick(go, row->GetNode()); }};
}

}  // namespace game
