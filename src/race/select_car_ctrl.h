// The row of all cars, from which the player picks the one that races. The choice is local, and made on closing.
#pragma once

#include <map>

#include "ui/base_ctrl.h"
#include "widgets/label.h"
#include "widgets/layout.h"

namespace game {

struct SelectCarView {
    Ref<Label> carname_lbl, carbuff_lbl;
    Ref<Grid> cars_grid;
    Ref<Node> item_obj, choosebtn_obj, useing_obj, unlock_obj;

    void Bind(AutoFindWidget& widgets);
};

class SelectCarCtrl : public PageCtrl<SelectCarView> {
public:
    void OpenUI() override { OpenPopup("SelectCar/Prefabs/SelectCarView"); }
    void OnPreShow() override;
    void OnShow() override;
    void OnClick(Node& go) override;
    void Close() override;

private:
    void InitViewValue();
    void AddItem(int level);
    void onCenter(Node& item);
    void ShowMarkers();
    void Choose();

    int selectCarLevel = 0;
    int OpenCarLevel = 0;
    int sel_index = 0;  // the level in the middle
    std::map<int, WidgetTable> CarDic;
};

}  // namespace game
