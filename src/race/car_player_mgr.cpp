/*
 * Loads the selected car's model, makes it the player's car, and measures its progress. CreateCar
 * asks for the model and returns; the load callback then runs SetUpCar, and LoadEnd only after it.
 * The car is shared through m_CurCar, which may be empty, so each method that drives or measures
 * the car checks it first.
 */
#include "race/car_player_mgr.h"

#include "data/app_data.h"
#include "data/data_manager.h"
#include "race/camera_mgr.h"
#include "race/match_mgr.h"
#include "race/race_exit.h"
#include "resources/resource_manager.h"

namespace game {

void CarPlayerMgr::CreateCar(bool isRestart, Delegate<> LoadEnd) {
    const CarBean& row =
        DataManager::INSTANCE.carContainer().GetCarBean(AppData::GetCarIdByLevel(AppData::selectCarLevel));
    // The member is emptied before the node goes, so until the new model arrives ResetAllCar and
    // StartPlay do nothing and progress reads 0.
    if (isRestart && m_CurCar) std::exchange(m_CurCar, nullptr)->GetNode().Destroy();

    // The row is captured by copy, because the callback runs after this function has returned.
    const auto onLoaded = [row, LoadEnd](Node* model) {
        if (!model) return AbandonRace("the car model \"" + row.model + "\" cannot be loaded");
        Instance().SetUpCar(*model, row);
        LoadEnd();
    };
    MatchMgr& match = *MatchMgr::Instance();
    Common::res->GetModelUnit("saiche/" + row.model, {&match, onLoaded}, true, match.GetNode());
}

void CarPlayerMgr::SetUpCar(Node& model, const CarBean& row) {
    m_CurCar = model.GetOrAdd<CarPlayerCtrl>();
    PutUnderRoot(model);
    model.SetPosition(MatchMgr::Instance()->GetStartPos());
    model.SetLocalScale(BeanEx::GetMapScale(row));
    m_CurCar->Init(row);
    CameraMgr::Instance()->m_TargetCar = m_CurCar;
}

void CarPlayerMgr::PutUnderRoot(Node& car) {
    car.SetParent(&CarRoot());
    // A yaw of 180 points the car's forward along -z, the way the road first runs.
    car.SetLocalEulerAngles({0, 180, 0});
}

Node& CarPlayerMgr::CarRoot() {
    if (!m_CarRoot) m_CarRoot = Node::Create("CarRoot", &BattleManager::Instance()->GetNode());
    return *m_CarRoot;
}

void CarPlayerMgr::ResetAllCar(bool) {
    if (!m_CurCar) return;
    m_CurCar->Clear();
    PutUnderRoot(m_CurCar->GetNode());
    m_CurCar->GetNode().SetActive(true);
}

void CarPlayerMgr::StartPlay() {
    if (m_CurCar) m_CurCar->StartPlay();
}

void CarPlayerMgr::SetPlayerCarMaxSpeed(float speed) {
    playerCarMaxSpeed = speed;
    if (m_CurCar) m_CurCar->SetMaxMoveSpeed(speed);
}

int CarPlayerMgr::GetCurProgress() const {
    if (!m_CurCar) return 0;
    // The length is measured down the middle, so a car that finishes at the edge would stop short of it.
    if (m_CurCar->m_eState == CarState::Finish) return BattleDefine::kFinished;
    const MatchMgr& match = *MatchMgr::Instance();
    // With 375 driven of a total length of 1000, the result is 37.5, floored to 37.
    const float driven = m_CurCar->curRunLength() - match.GetStartLength() + match.DefaultFinishLength();
    return static_cast<int>(
        std::min<float>(BattleDefine::kFinished, std::floor(driven * 100 / match.LevelTotalLength())));
}

}  // namespace game
