/*
 * Carries a race mode from laying the road to the countdown. A start and a restart both lay the
 * road first and then ask for the car; the callback handed over with that request resets the cars,
 * changes the camera's run state and calls DoStart. DoStart raises IsStart, which Simulate spends
 * on a single countdown event.
 */
#include "race/match_mode.h"

#include "core/event_manager.h"
#include "data/app_data.h"
#include "race/camera_mgr.h"
#include "race/car_player_mgr.h"
#include "race/match_mgr.h"

namespace game {

void MatchBase::Start() {
    mapCreator->StartNew();
    DoLoadCar(false);
}

void MatchBase::Restart(int startGoupIndex) {
    mapCreator->StartRenew(startGoupIndex);
    DoLoadCar(true);
}

void MatchBase::DoLoadCar(bool isRestart) {
    const auto LoadEnd = [this, isRestart] {
        CarPlayerMgr::Instance().ResetAllCar(isRestart);
        CameraMgr::Instance()->ChangeRunState();
        DoStart(isRestart);
    };
    // A mode lives exactly as long as the race manager.
    CarPlayerMgr::Instance().CreateCar(isRestart, {MatchMgr::Instance().Get(), LoadEnd});
}

void MatchBase::Simulate() {
    const int event = BattleManager::IsTest ? EventConst::EVENT_BATTLEDAOJISHIEND : EventConst::EVENT_BATTLEDAOJISHI;
    // IsStart stays up while nobody listens for the event, so a later call tries again.
    if (!IsStart || !EventManager::ContainsEventKey(event)) return;
    IsStart = false;
    EventManager::Brocast(event);
}

MatchNormal::MatchNormal(RoadItemBuffer& gridBuffer) {
    mapCreator = std::make_unique<RoadCreatorNormal>(gridBuffer);
    const GlobalBean* rules = AppData::GetGlobalConfigByKey(GlobalType::MATCH_REVIVE_PERCENTAGE);
    // Without a configured value, levels 15 to 75 need 40 percent and levels 76 to 3000 need 35.
    m_ReiviveData = RaceNormalReiviveData::Parse(rules ? rules->value : "15,75,40;76,3000,35");
}

void MatchNormal::Start() {
    MatchBase::Start();
    StartContinue();
}

bool MatchNormal::IsCheckCanRevive() const {
    return RaceNormalReiviveData::Allows(m_ReiviveData, MatchMgr::Instance()->mapLevel,
                                         CarPlayerMgr::Instance().GetCurProgress());
}

void MatchNormal::DoStart(bool isRestart) {
    // Set before the base raises IsStart, so the countdown cannot be asked for without it.
    CarPlayerMgr::Instance().SetPlayerCarMaxSpeed(m_MapNormalSpeed.GetSpeed(MatchMgr::Instance()->mapLevel));
    MatchBase::DoStart(isRestart);
}

}  // namespace game
