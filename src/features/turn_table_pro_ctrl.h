// The rules of the wheel: every prize with its chance.
#pragma once

#include "features/feature_page.h"
#include "widgets/layout.h"

namespace game {

struct TurnTableProView {
    Ref<Grid> range_grid;
    Ref<Node> item_obj;

    void Bind(AutoFindWidget& widgets);
};

class TurnTableProCtrl : public PageCtrl<TurnTableProView> {
public:
    void OpenUI() override;
    void OnShow() override;
    void OnClick(Node& go) override;
};

}  // namespace game
