// Sends a typed command to the game server. No button opens this page; a tester opens it by name.
#pragma once

#include "ui/base_ctrl.h"
#include "widgets/label.h"

namespace game {

struct GMView {
    Ref<Label> gm_lbl;

    void Bind(AutoFindWidget& widgets) { widgets.Find(gm_lbl, "@_lbl_gm"); }
};

class GMCtrl : public PageCtrl<GMView> {
public:
    static constexpr std::string_view kPath = "GM/Prefabs/GMView";

    void OpenUI() override;
    void OnClick(Node& go) override;
    void OnMessage(Message&) override { showToast("success"); }
};

}  // namespace game
