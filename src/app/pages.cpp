// Every page of the game.

#include "login/init_ctrl.h"
#include "login/loading_ctrl.h"
#include "login/login_ctrl.h"
#include "login/net_failed_ctrl.h"
#include "ui/base_ctrl.h"

namespace game {

void PageCtrlManager::RegisterPageCtrl() {
    ctrl_dics.clear();
    Register<LoginCtrl>("LoginView");
    Register<LoadingCtrl>("LoadingView");
    Register<InitCtrl>("InitView");
    Register<NetFailedCtrl>("NetFailedView");
}

}  // namespace game
