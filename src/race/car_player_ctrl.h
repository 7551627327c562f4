// The player's car. The road runs back (-z) and left (-x): a press drifts the car to the left, a release drifts it
// back. The car moves itself over the ground and leaves falling to physics, whose contacts tell it what it stands on.
#pragma once

#include <vector>

#include "engine/physics/physics.h"
#include "race/car_buff.h"
#include "race/car_wheel.h"
#include "race/race_rules.h"
#include "tween/tween.h"

namespace game {

enum class CarState : int32_t { Invalid = -1, Move, DriftLeft, DriftRight, Fly, Die, WaitDie, Finish };

class CarPlayerCtrl : public Component {
public:
    void Init(const CarBean& carBean);
    void Clear();
    void StartPlay();
    void SetState(CarState eState);
    void OnDown() { Steer(true); }
    void OnUp() { Steer(false); }
    void SetMaxMoveSpeed(float speedMax);
    // The run is over and will not be revived.
    void ContinueDie();
    // ContinueDie, and the end of the race with the progress of a crash.
    void LoseRace();

    bool isAI() const { return false; }
    Vec3 position() const { return GetNode().Position(); }
    float curRunLength() const;
    const Vec3& MoveDir() const { return m_CurMoveDir; }

    void OnContactBegin(const Contact& contact) override;
    void OnContactEnd(const Contact& contact) override;

    CarState m_eState = CarState::Invalid;
    float CurMoveSpeed = 0;

private:
    static inline const Vec3 kBack{0, 0, -1}, kLeft{-1, 0, 0};
    static constexpr float drift_addSpeed_before_time = 2, drift_addSpeed_keep_time = 2,
                           drift_addSpeed_start_time = 0.2f;
    static constexpr float fMaxRotationX = 20, fMaxRotationZ = 8;
    static constexpr float kFlightCheckInterval = 2;

    // Setting up and the frame: car_player_ctrl.cpp
    void InitParams();
    void InitBody();
    void InitWheels();
    void InitEffect(Ref<Node> CarPlayerCtrl::*effect, const std::string& name);
    void OnFrame() override;
    void OnPhysicsStep() override;
    void ReadInput();
    void Steer(bool down);
    void Simulate(float deltaTime);
    bool IsHeldByGuide() const;
    void Advance(float deltaTime);
    bool CheckDie(float deltaTime);
    void UpdateProgress();
    void SetWheelsTurning(bool turning);
    static void Show(const Ref<Node>& effect, bool shown);

    // The states: car_states.cpp
    void EnterState();
    void SimulateState(float deltaTime);
    void EnterMoveState();
    void SimulateMoveState();
    void EnterDriftLeftState() { EnterDrift(kLeft); }
    void EnterDriftRightState() { EnterDrift(kBack); }
    void EnterDrift(Vec3 towards);
    void SimulateDriftState(float deltaTime);
    bool CheckDriftEnd();
    void CheckDriftBoost(float deltaTime);
    void EnterFlyState();
    // In the air only the buffs and the movement act; physics does the falling.
    void SimulateFlyState() {}
    void EnterDieState();
    void SimulateDieState(float deltaTime) { Brake(MoveSpeed / FlySubSpeedTime * deltaTime); }
    void EnterFinishState();
    void SimulateFinishState(float deltaTime) { Brake(MoveSpeed * deltaTime); }
    Routine CelebrateFinish();
    void PlaceFinishEffect(Node* effect);
    void EnterInvalidState();
    void EnterWaitDieState();
    void SimulateWaitDieState(float deltaTime);
    void Brake(float amount) { CurMoveSpeed = CurMoveSpeed > amount ? CurMoveSpeed - amount : 0; }
    void TurnBody(Vec3 towards);
    void SnapYaw();

    bool IsDrifting() const { return m_eState == CarState::DriftLeft || m_eState == CarState::DriftRight; }
    bool IsRolling() const {
        return IsDrifting() || m_eState == CarState::Move || m_eState == CarState::Fly || m_eState == CarState::Finish;
    }

    CarBean m_carBean;
    float MoveSpeed = 0;  // the stage's top speed
    float FlySubSpeedTime = 0;
    float DriftControl = 0;  // seconds to turn one radian
    float TurnFwdDuration = 0;
    float TurnTiltAngle = 0;
    float m_BuffSpeedAddParam = 1;
    LayerMask RoadMask;

    Ref<RigidBody> m_RigidBody;
    std::vector<Ref<CarWheel>> m_ListWheel;
    Ref<Node> mPlayEffect;  // drift smoke
    Ref<Node> mTrialEffect;
    CarBuff m_Buff;
    Tween m_turnFwd;

    CarState m_eLastState = CarState::Invalid;
    bool m_IsMouseDown = false;
    bool pressDue_ = false;  // a press that came before the car had the speed to drift
    Vec3 m_CurMoveDir;       // not quite of length 1 during a drift
    Vec3 m_ContactPoint;     // the way the car faces on the finish
    int32_t RoadCount = 1;
    int32_t m_DieGridIndex = 0;
    int32_t lastProgress = 0;
    bool heldByGuide_ = false;
    bool guided_ = false;
    float curShowTrialEffectTime = 0;
    float m_fWaitDieTime = 0;
    float m_fCheckDieDeltaTime = kFlightCheckInterval;
    float m_fDriftCurTime = 0;
};

}  // namespace game
