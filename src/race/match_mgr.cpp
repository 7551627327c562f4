/*
 * Starts the race scene and steps the race mode frame by frame. BattleManager checks whether the
 * game around it is already up, boots the basics itself if not, and then adds MatchMgr and starts
 * it. MatchMgr simulates while IsPlaying is set, and the end of the countdown lets the cars go. An
 * exception on a start or restart abandons the race.
 */
#include "race/match_mgr.h"

#include "core/audio_manager.h"
#include "core/delay_to_invoke.h"
#include "core/event_manager.h"
#include "core/facade.h"
#include "data/app_data.h"
#include "data/data_manager.h"
#include "data/static_data_model.h"
#include "engine/register.h"
#include "race/camera_mgr.h"
#include "race/car_player_mgr.h"
#include "race/race_exit.h"
#include "resources/asset_bundle_manager.h"
#include "resources/resource_manager.h"

namespace game {

REGISTER_COMPONENT(BattleManager)

void BattleManager::OnCreate() {
    ComponentSingleton::OnCreate();
    // A second instance stops here, so the race is not booted twice.
    if (Instance() != this) return;
    // Without a resource manager nothing has booted the game, so the scene is running by itself.
    IsTest = !Common::res;
    IsTest ? BootAlone() : LoadOk();
}

void BattleManager::BootAlone() {
    Common::facade = AppFacade::Instance();
    Common::facade->RegisterModels();
    // Must come before the next two lines, which attach to its node.
    Common::res = ResourceManager::Instance();
    Common::abManager = Common::res->GetNode().GetOrAdd<AssetBundleManager>();
    Common::act = DelayToInvoke::Get(Common::res->GetNode(), false);
    StaticDataModel().ParseData();
    // The race needs both the combined template and the tables. The callback covers the first, and
    // the routine it starts waits for the second.
    Common::res->LoadCombinPerfab({this, [this] { StartRoutine(LoadOkWithTables()); }});
}

Routine BattleManager::LoadOkWithTables() {
    co_await Until([] { return DataManager::INSTANCE.IsLoaded(); });
    LoadOk();
}

void BattleManager::LoadOk() {
    MatchMgr& match = GetNode().Add<MatchMgr>();
    // DoStart uses curRaceMode without a check, so it is set first. normalMode comes from
    // MatchMgr::OnCreate, which must have run by now.
    match.curRaceMode = match.normalMode.get();
    match.DoStart();
}

void MatchMgr::OnCreate() {
    ComponentSingleton::OnCreate();
    // Created before the mode, which is built on a reference to it.
    gridBuffer = std::make_unique<RoadItemBuffer>(GetNode());
    normalMode = std::make_unique<MatchNormal>(*gridBuffer);
    GetNode().Add<CameraMgr>();
    EventManager::AddListener(EventConst::EVENT_BATTLEDAOJISHIEND, Delegate(this, &MatchMgr::GameStart));
}

void MatchMgr::OnDestroy() {
    EventManager::RemoveListener(EventConst::EVENT_BATTLEDAOJISHIEND, Delegate(this, &MatchMgr::GameStart));
    // A race cut short by a lost connection must not leave its engine running.
    if (const auto& audio = Common::audioManager) audio->stopMusic(audio->Background);
}

void MatchMgr::DoStart() try {
    // A scene running by itself has no player's level to read and keeps the mapLevel already set.
    if (!BattleManager::IsTest) mapLevel = AppData::TongGuanMaxLevel();
    DataManager::INSTANCE.stageContainer().GetStageBean(mapLevel);  // without it there would be no reward to race for
    isCanUseDriftAddSpeed = true;
    curRaceMode->Start();
    // Set last, so that after an exception OnFrame does not simulate a race that is half set up.
    IsPlaying = true;
} catch (const std::exception& missing) {
    AbandonRace(missing.what());
}

void MatchMgr::GameStart() { CarPlayerMgr::Instance().StartPlay(); }

void MatchMgr::Restart(int startGoupIndex) try {
    // Also clears IsPlaying, so a restart that throws leaves the race halted.
    Stop();
    curRaceMode->Restart(startGoupIndex);
    IsPlaying = true;
} catch (const std::exception& missing) {
    AbandonRace(missing.what());
}

void MatchMgr::Stop() {
    curRaceMode->Stop();
    IsPlaying = false;
}

void MatchMgr::OnFrame() {
    if (IsPlaying && curRaceMode) curRaceMode->Simulate();
}

}  // namespace game
