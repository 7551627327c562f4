#include "race/select_car_ctrl.h"

#include "base/text.h"
#include "core/event_manager.h"
#include "core/my_tools.h"
#include "data/app_data.h"
#include "data/data_manager.h"
#include "ui/ad_play_type.h"
#include "ui/icons.h"
#include "ui/text_tips.h"
#include "widgets/scroll_view.h"
#include "widgets/sprite.h"

namespace game {
namespace {

// A car's place in the list is its level; place 0 holds no car.
const std::vector<CarBean>& car_list() { return DataManager::INSTANCE.carContainer().list(); }

}  // namespace

void SelectCarView::Bind(AutoFindWidget& widgets) {
    widgets.Find(carname_lbl, "@_lbl_carname");
    widgets.Find(carbuff_lbl, "@_lbl_carbuff");
    widgets.Find(cars_grid, "@_grid_cars");
    widgets.Find(item_obj, "@_obj_item$");
    widgets.Find(choosebtn_obj, "@_obj_choosebtn");
    widgets.Find(useing_obj, "@_obj_useing");
    widgets.Find(unlock_obj, "@_obj_unlock");
}

void SelectCarCtrl::OnPreShow() {
    selectCarLevel = AppData::selectCarLevel;
    OpenCarLevel = AppData::GetRoleAttrCount(RoleAttrType::OpenCarLevel);
}

void SelectCarCtrl::OnShow() {
    InitViewValue();
    LoadAdByType(AdPlayType::Banner);
}

void SelectCarCtrl::InitViewValue() {
    Node& row = model.cars_grid->GetNode();
    MyTools::DestroyChildren(row, true);
    CenterOnChild& centering = *row.Get<CenterOnChild>();
    centering.onCenter = Delegate(this, &SelectCarCtrl::onCenter);
    centering.Recenter();
    CarDic.clear();

    for (int level = 1; level < std::ssize(car_list()); ++level) AddItem(level);
    model.cars_grid->Reposition();
    if (row.ChildCount() > 0) centering.CenterOn(row.Child(std::clamp(selectCarLevel, 1, row.ChildCount()) - 1), true);
}

void SelectCarCtrl::AddItem(int level) {
    Node& item = InstantiateObj(*model.item_obj, model.cars_grid->GetNode());
    item.SetName(TwoDigits(level));
    item.SetActive(true);
    CarDic[level] = GetAllComponents(item);
    CarDic[level].Get<Picture>("car_tex")->SetMainTexture(CarIcon(level, level > OpenCarLevel));
}

void SelectCarCtrl::onCenter(Node& item) {
    sel_index = text::Parse<int>(item.Name());
    const CarBean& car = car_list().at(sel_index);
    model.carname_lbl->SetText(fmt::format(UI_TEXT_TIPS::UI_TIPS_NEWCARNAME, car.carName, car.level));
    model.carbuff_lbl->SetText(fmt::format(UI_TEXT_TIPS::UI_TIPS_NEWCARBUFF, car.control));
    ShowMarkers();
}

void SelectCarCtrl::ShowMarkers() {
    const bool locked = sel_index > OpenCarLevel;
    setActive(model.choosebtn_obj, !locked && sel_index != selectCarLevel);
    setActive(model.useing_obj, !locked && sel_index == selectCarLevel);
    setActive(model.unlock_obj, locked);
}

void SelectCarCtrl::OnClick(Node& go) {
    if (go.Name() == "btn_close") CloseUI();
    if (go.Name() == "btn_choose") Choose();
}

void SelectCarCtrl::Choose() {
    if (sel_index > OpenCarLevel) return showToast(UI_TEXT_TIPS::UI_TIPS_NO_LOCKCAR);
    selectCarLevel = sel_index;
    ShowMarkers();
    CloseUI();
}

void SelectCarCtrl::Close() {
    if (selectCarLevel == AppData::selectCarLevel) return;
    AppData::selectCarLevel = selectCarLevel;
    EventManager::Brocast(EventConst::EVENT_CHANGECARMODEL, false);
}

}  // namespace game
