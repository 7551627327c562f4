// Every page of the game.

#include "features/effect_task_ctrl.h"
#include "features/gm_ctrl.h"
#include "features/sign_in_ctrl.h"
#include "features/task_ctrl.h"
#include "features/task_pro_ctrl.h"
#include "features/turn_table_ctrl.h"
#include "features/turn_table_multiple_ctrl.h"
#include "features/turn_table_pro_ctrl.h"
#include "login/init_ctrl.h"
#include "login/loading_ctrl.h"
#include "login/login_ctrl.h"
#include "login/net_failed_ctrl.h"
#include "race/fight_ctrl.h"
#include "race/game_over_ctrl.h"
#include "race/revive_ctrl.h"
#include "race/select_car_ctrl.h"
#include "ui/base_ctrl.h"

namespace game {

void PageCtrlManager::RegisterPageCtrl() {
    ctrl_dics.clear();
    Register<LoginCtrl>("LoginView");
    Register<LoadingCtrl>("LoadingView");
    Register<SignInCtrl>("SignInView");
    Register<SelectCarCtrl>("SelectCarView");
    Register<FightCtrl>("FightView");
    Register<GameOverCtrl>("GameOverView");
    Register<InitCtrl>("InitView");
    Register<TaskCtrl>("TaskView");
    Register<TurnTableCtrl>("TurnTableView");
    Register<TurnTableProCtrl>("TurnTableProView");
    Register<GMCtrl>("GMView");
    Register<NetFailedCtrl>("NetFailedView");
    Register<TaskProCtrl>("TaskProView");
    Register<TurnTableMultipleCtrl>("TurnTableMultipleView");
    Register<ReviveCtrl>("ReviveView");
    Register<EffectTaskCtrl>("EffectTaskView");
}

}  // namespace game
