// Every page of the game.

#include "city/add_speed_ctrl.h"
#include "city/auto_merge_ctrl.h"
#include "city/car_show_ctrl.h"
#include "city/free_gold_ctrl.h"
#include "city/free_up_level_ctrl.h"
#include "city/main_city_ctrl.h"
#include "city/off_line_ctrl.h"
#include "features/effect_task_ctrl.h"
#include "features/gm_ctrl.h"
#include "features/shop_ctrl.h"
#include "features/sign_in_ctrl.h"
#include "features/task_ctrl.h"
#include "features/task_pro_ctrl.h"
#include "features/turn_table_ctrl.h"
#include "features/turn_table_multiple_ctrl.h"
#include "features/turn_table_pro_ctrl.h"
#include "guide/guide_ctrl.h"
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

// Fills the table that ties a page's name to its controller class. Init calls this once while it
// makes the managers, and again through RenewPages when the login scene has been loaded anew, so
// it has to work on a table that is already full.
void PageCtrlManager::RegisterPageCtrl() {
    // Without this, a second call would start from the controllers of the previous login scene;
    // emptied first, the table holds only what is registered below.
    ctrl_dics.clear();
    // The name is that of the view, not of the controller, and matches the end of the prefab path
    // where a controller opens one: AddSpeedCtrl is listed as "AddSpeedView" and opens
    // "AddSpeed/Prefabs/AddSpeedView". Each name stands here once; a new page needs a line of its
    // own.
    Register<LoginCtrl>("LoginView");
    Register<LoadingCtrl>("LoadingView");
    Register<MainCityCtrl>("MainCityView");
    Register<ShopCtrl>("ShopView");
    Register<OffLineCtrl>("OffLineView");
    Register<SignInCtrl>("SignInView");
    Register<SelectCarCtrl>("SelectCarView");
    Register<FightCtrl>("FightView");
    Register<GameOverCtrl>("GameOverView");
    Register<CarShowCtrl>("CarShowView");
    Register<InitCtrl>("InitView");
    Register<FreeGoldCtrl>("FreeGoldView");
    Register<FreeUpLevelCtrl>("FreeUpLevelView");
    Register<TaskCtrl>("TaskView");
    Register<TurnTableCtrl>("TurnTableView");
    Register<TurnTableProCtrl>("TurnTableProView");
    Register<AddSpeedCtrl>("AddSpeedView");
    Register<GMCtrl>("GMView");
    Register<NetFailedCtrl>("NetFailedView");
    Register<TaskProCtrl>("TaskProView");
    Register<TurnTableMultipleCtrl>("TurnTableMultipleView");
    Register<GuideCtrl>("GuideView");
    Register<ReviveCtrl>("ReviveView");
    Register<AutoMergeCtrl>("AutoMergeView");
    Register<EffectTaskCtrl>("EffectTaskView");
}

}  // namespace game
