/*
 * Lists the prizes of the wheel with their chances, worked out from the weights on each showing.
 */
#include "features/turn_table_pro_ctrl.h"

#include "core/my_tools.h"
#include "data/data_manager.h"

namespace game {

void TurnTableProView::Bind(AutoFindWidget& widgets) {
    widgets.Find(range_grid, "@_grid_range");
    widgets.Find(item_obj, "@_obj_item$");
}

void TurnTableProCtrl::OpenUI() {
    Common::uiManager->OpenUI("TurnTable/Prefabs/TurnTableProView", UIFormType::PopUp, UIFormShowMode::Normal,
                              UIFormLucenyType::ImPenetrable);
    PlayDialogSound();
}

void TurnTableProCtrl::OnShow() {
    const std::vector<LucyturntableBean>& prizes = DataManager::INSTANCE.lucyturntableContainer().list();
    float total = 0;
    for (const LucyturntableBean& prize : prizes) total += static_cast<float>(prize.weight);

    Node& list = model.range_grid->GetNode();
    // Clears the rows of an earlier showing, which would otherwise stay above the new ones.
    MyTools::DestroyChildren(list);
    for (int i = 0; i < std::ssize(prizes); ++i) {
        // Fractions are cut off: three prizes of weight 1 show 33 each, 99 in all. A table whose
        // weights add up to 0 shows 0 for each prize instead of dividing by it.
        const int percent = total > 0 ? static_cast<int>(static_cast<float>(prizes[i].weight) / total * 100) : 0;
        const ItemWidgets row = AddItem(*model.item_obj, list, i);
        row.Lbl("award").SetText(prizes[i].name);
        row.Lbl("range").SetText(fmt::format(UI_TEXT_TIPS::UI_TIPS_WEIGHT, percent));
    }
    model.range_grid->Reposition();
}

void TurnTableProCtrl::OnClick(Node& go) {
    if (go.Name() == "btn_close") CloseUI();
}

}  // namespace game
