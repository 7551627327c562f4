#include "race/race_exit.h"

#include "core/debugger.h"
#include "core/event_manager.h"
#include "data/app_data.h"
#include "data/data_manager.h"
#include "ui/base_ctrl.h"

namespace game {
namespace {

bool HasClearedEveryStage() {
    const auto& stages = DataManager::INSTANCE.stageContainer().dict();
    return !stages.empty() && AppData::TongGuanMaxLevel() > stages.rbegin()->first;
}

// The race page was asked for together with the scene, and can only be closed once it has come.
Routine LeaveOnceThePageIsOpen() {
    co_await Until([] { return EventManager::ContainsEventKey(EventConst::EVENT_BATTLEDAOJISHI); });
    BaseCtrl::QuitFightScene(ReturnToCity);
}

}  // namespace

void ReturnToCity() { Common::uiManager->QuickBackToPageUI("MainCity/Prefabs/MainCityView"); }

void AbandonRace(std::string_view reason) {
    Debugger::LogError(fmt::format("the race cannot be run: {}", reason));
    if (!Common::uiManager) return;
    BaseCtrl::showToast(HasClearedEveryStage() ? "已通过全部关卡，敬请期待新赛道！" : "赛道加载失败，请稍后再试");
    Common::uiManager->StartRoutine(LeaveOnceThePageIsOpen());
}

}  // namespace game
