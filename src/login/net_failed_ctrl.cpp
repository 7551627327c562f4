#include "login/net_failed_ctrl.h"

#include "core/delay_to_invoke.h"
#include "net/http_manager.h"

namespace game {

void NetFailedView::Bind(AutoFindWidget& widgets) {
    widgets.Find(title_lbl, "@_lbl_title");
    widgets.Find(content_lbl, "@_lbl_content");
}

void NetFailedCtrl::OpenUIWith(const std::any& argument) {
    const auto& parm = std::any_cast<const NetFaildParm&>(argument);
    errorCode = parm.errorCode;
    action = parm.action;
    OpenUI();
}

void NetFailedCtrl::InitViewValue() {
    model.title_lbl->SetText(errorCode == HttpConst::TIMEOUT ? "网络连接超时" : "网络断开");
}

void NetFailedCtrl::OnClick(Node&) {
    retrying_ = true;
    CloseUI();
}

// The retry waits until the popup has gone. One that fails at once would otherwise find it still open, and the
// player would be left without it.
void NetFailedCtrl::Close() {
    if (std::exchange(retrying_, false)) Common::act->DelayFrameToInvokeDo(action);
}

}  // namespace game
