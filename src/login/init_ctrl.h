// The start-up page's place in the registry. GameManager opens the page, and AppView runs it.
#pragma once

#include "ui/base_ctrl.h"
#include "widgets/label.h"

namespace game {

struct InitView {
    Ref<Label> title_lbl;
    void Bind(AutoFindWidget& widgets) { widgets.Find(title_lbl, "@_lbl_title"); }
};

class InitCtrl : public PageCtrl<InitView> {
public:
    void OpenUI() override {}
    void InitViewValue() {}
};

}  // namespace game
