// Makes the player's car for each race, and measures how far it has come.
#pragma once

#include "core/singleton.h"
#include "race/car_player_ctrl.h"

namespace game {

// It outlives the race scene, whose car and root then count as absent.
class CarPlayerMgr : public Singleton<CarPlayerMgr> {
public:
    // The selected car, at the start of the road. `LoadEnd` runs in a later frame. Throws when the car has no row.
    void CreateCar(bool isRestart, Delegate<> LoadEnd);
    void ResetAllCar(bool isRestart);
    void StartPlay();

    float PlayerCarMaxSpeed() const { return playerCarMaxSpeed; }
    void SetPlayerCarMaxSpeed(float speed);
    // In percent of the whole stage, revives or not.
    int GetCurProgress() const;

    const Ref<CarPlayerCtrl>& PlayerCar() const { return m_CurCar; }
    bool FinishState() const { return isFinish; }
    void setFinishState(bool state) { isFinish = state; }
    Node& CarRoot();

private:
    void SetUpCar(Node& model, const CarBean& row);
    void PutUnderRoot(Node& car);

    Ref<Node> m_CarRoot;
    Ref<CarPlayerCtrl> m_CurCar;
    bool isFinish = false;
    float playerCarMaxSpeed = 0;
};

}  // namespace game
