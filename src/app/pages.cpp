// Every page of the game.

#include "ui/base_ctrl.h"

namespace game {

void PageCtrlManager::RegisterPageCtrl() { ctrl_dics.clear(); }

}  // namespace game
