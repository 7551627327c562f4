#include "features/gm_ctrl.h"

#include "net/messages/role/role.h"

namespace game {

void GMCtrl::OpenUI() {
    // Enough to lift the locks of the guide and the busy indicator, but not that of a page on its way in.
    constexpr int kEveryOrdinaryLock = 999999;
    Common::uiManager->unlockEvent(kEveryOrdinaryLock);
    OpenPopup(std::string(kPath));
}

void GMCtrl::OnClick(Node& go) {
    if (go.Name() == "btn_close") CloseUI();
    if (go.Name() != "btn_get") return;
    sendSocket(CSReqSetSloganMessage(model.gm_lbl->Text()), MessageType::SCResSetSloganMessage,
               Delegate(this, &GMCtrl::OnMessage));
}

}  // namespace game
