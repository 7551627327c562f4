// What the player's car does on entering each state, and in each frame of it.

#include "core/audio_manager.h"
#include "core/event_manager.h"
#include "core/extend_tool.h"
#include "race/car_player_mgr.h"
#include "race/match_mgr.h"
#include "resources/resource_manager.h"
#include "ui/ui_manager.h"

namespace game {
namespace {

void EndMusicWith(const char* sound) {
    AudioManager& audio = Common::audio();
    audio.PlayOneShotMusic(sound, "ui", AudioManager::kOneShot);
    audio.stopMusic(audio.Background);
}

void ReportRun(bool isSuccess) {
    MatchMgr& match = *MatchMgr::Instance();
    match.normalMode->m_MapNormalSpeed.SetSpeed(isSuccess, match.mapLevel);
}

}  // namespace

void CarPlayerCtrl::EnterState() {
    switch (m_eState) {
        case CarState::Invalid: return EnterInvalidState();
        case CarState::Move: return EnterMoveState();
        case CarState::DriftLeft: return EnterDriftLeftState();
        case CarState::DriftRight: return EnterDriftRightState();
        case CarState::Fly: return EnterFlyState();
        case CarState::Die: return EnterDieState();
        case CarState::WaitDie: return EnterWaitDieState();
        case CarState::Finish: return EnterFinishState();
    }
}

void CarPlayerCtrl::SimulateState(float deltaTime) {
    switch (m_eState) {
        case CarState::Move: return SimulateMoveState();
        case CarState::DriftLeft:
        case CarState::DriftRight: return SimulateDriftState(deltaTime);
        case CarState::Die: return SimulateDieState(deltaTime);
        case CarState::WaitDie: return SimulateWaitDieState(deltaTime);
        case CarState::Finish: return SimulateFinishState(deltaTime);
        case CarState::Fly: return SimulateFlyState();
        case CarState::Invalid: return;
    }
}

void CarPlayerCtrl::EnterMoveState() {
    Show(mPlayEffect, false);
    SnapYaw();
}

void CarPlayerCtrl::SimulateMoveState() {
    Show(mPlayEffect, false);
    m_CurMoveDir = GetNode().Forward();
}

void CarPlayerCtrl::SnapYaw() {
    const Vec3 forward = GetNode().Forward(), angles = GetNode().EulerAngles();
    // Takes whichever of the two road directions the nose is closer to. A yaw of 200 gives about
    // 0.94 against back and 0.34 against left, so it snaps to 180; a tie also goes to 180.
    GetNode().SetEulerAngles({angles.x, glm::dot(forward, kBack) < glm::dot(forward, kLeft) ? 270 : 180, angles.z});
}

// The body swings round sooner than the way the car is going: that is what looks like a drift.
void CarPlayerCtrl::TurnBody(Vec3 towards) {
    const auto setYaw = [this](float yaw) {
        const Vec3 angles = GetNode().EulerAngles();
        GetNode().SetEulerAngles({angles.x, yaw, angles.z + (IsDrifting() ? std::max(TurnTiltAngle, 0.0f) : 0)});
    };
    // The running turn is stopped first, or two tweens would write the yaw at once.
    m_turnFwd.Stop();
    m_turnFwd = Tween::To<float>(
        *this, [this] { return GetNode().EulerAngles().y; }, setYaw, ExtendTool::ForwardToAngle(towards).y,
        TurnFwdDuration);
}

void CarPlayerCtrl::EnterDrift(Vec3 towards) {
    // A drift with next to nothing left to turn gets no smoke and no sound, but the body is still
    // turned to the new way.
    if (!CheckDriftEnd()) {
        Show(mPlayEffect, true);
        Common::audio().PlayOneShotMusicWithChangeBg(AudioConst::Sound_Drift_drift, "ui", 0.5f);
    }
    TurnBody(towards);
    m_fDriftCurTime = 0;
}

void CarPlayerCtrl::SimulateDriftState(float deltaTime) {
    // This has to come before the angle is worked out: at zero speed the division below would be 0
    // / 0 and spoil the direction.
    if (CurMoveSpeed == 0) return SetState(CarState::Move);
    if (MatchMgr::Instance()->isCanUseDriftAddSpeed) CheckDriftBoost(deltaTime);

    const float side = m_eState == CarState::DriftLeft ? -1 : 1;
    // The speed cancels out, so the turn depends on time alone. With a DriftControl of 0.5, a
    // frame of 0.02 seconds turns the car by 0.04 radians, to the left when side is -1.
    const float angle = CurMoveSpeed * deltaTime * side / (CurMoveSpeed * DriftControl);
    // z takes the new x, so this is not quite a rotation; the stages are tuned to the arc it gives.
    m_CurMoveDir.x = m_CurMoveDir.x * std::cos(angle) - m_CurMoveDir.z * std::sin(angle);
    m_CurMoveDir.z = m_CurMoveDir.z * std::cos(angle) + m_CurMoveDir.x * std::sin(angle);
    CheckDriftEnd();
}

// Ends a drift that has come all the way round, and tells whether it has or nearly has.
bool CarPlayerCtrl::CheckDriftEnd() {
    if (!IsDrifting()) return true;
    // The part of the direction that the drift has to use up: z when turning left, x when turning
    // back. It is negative until the turn is complete. At -0.03 the answer is already true, yet
    // the state stays a drift; at 0 or above the rest is cleared and the car goes to Move.
    float& oldWay = m_eState == CarState::DriftLeft ? m_CurMoveDir.z : m_CurMoveDir.x;
    if (oldWay < 0) return -oldWay < 0.05f;
    oldWay = 0;
    SetState(CarState::Move);
    return true;
}

void CarPlayerCtrl::CheckDriftBoost(float deltaTime) {
    constexpr float kSpent = -10000;  // one boost for each drift
    m_fDriftCurTime += deltaTime;
    if (m_fDriftCurTime < drift_addSpeed_before_time) return;
    // The boost counts as spent even when the check below refuses it. EnterDrift sets the timer
    // back to 0, which makes the next one possible.
    m_fDriftCurTime = kSpent;
    // With a MoveSpeed of 20, an added speed of 5 and a factor of 1.2, the boost peaks at 26. A
    // car already faster than that gets none, as it would be slowed down.
    const float boosted = MoveSpeed + BeanEx::GetAddSpeed(m_carBean) * m_BuffSpeedAddParam;
    if (CurMoveSpeed > boosted) return;
    m_Buff.AddBuff(CarBuffType::PingPongSpeed, drift_addSpeed_start_time, MoveSpeed, boosted, drift_addSpeed_keep_time);
}

void CarPlayerCtrl::EnterFlyState() {
    m_CurMoveDir.y = 0;
    Show(mPlayEffect, false);
}

void CarPlayerCtrl::EnterWaitDieState() {
    // The car stands still for half a second before SimulateWaitDieState passes it on to Die.
    m_fWaitDieTime = 0.5f;
    CurMoveSpeed = 0;
}

void CarPlayerCtrl::SimulateWaitDieState(float deltaTime) {
    m_fWaitDieTime -= deltaTime;
    if (m_fWaitDieTime <= 0) SetState(CarState::Die);
}

void CarPlayerCtrl::EnterDieState() {
    EndMusicWith(AudioConst::Sound_Drift_lose);
    // A revive needs the view that offers it, so without a UI manager the race is lost at once,
    // even if a revive is left.
    if (MatchMgr::Instance()->CanRevive() && Common::uiManager) {
        SetState(CarState::Invalid);
        Common::uiManager->OpenUIByName("ReviveView", m_DieGridIndex);
    } else {
        LoseRace();
    }
    Show(mTrialEffect, false);
    SetWheelsTurning(false);
}

// Records the lost run without sending any event, for callers that do not want the result page
// opened from here.
void CarPlayerCtrl::ContinueDie() { ReportRun(false); }

void CarPlayerCtrl::LoseRace() {
    ContinueDie();
    // GetCurProgress can round up against the cap close to the line, so a crash is held to its own
    // highest value.
    const int progress = std::min(BattleDefine::kMostProgressOfACrash, CarPlayerMgr::Instance().GetCurProgress());
    EventManager::Brocast(EventConst::EVENT_CARMOVEJINDU, progress);
    EventManager::Brocast(EVENT_TYPE::ToGameOverUI);
}

void CarPlayerCtrl::EnterInvalidState() {
    GetNode().SetActive(false);
    CurMoveSpeed = 0;
    m_RigidBody->Sleep();
}

// The car spins round to face the way it came, and slides to a stop.
void CarPlayerCtrl::EnterFinishState() {
    Show(mPlayEffect, false);
    // The height is dropped to keep the slide level. If the stored way is (1, 0, 0), the body
    // turns to face +x while the car goes on towards -x.
    const Vec3 facing = m_ContactPoint * Vec3(1, 0, 1);
    TurnBody(facing);
    m_CurMoveDir = -facing;
    // Speeds at or below half of MoveSpeed, or above it, are set to MoveSpeed. With 30, a car at
    // 12 or 40 gets 30 and one at 20 keeps it. SimulateFinishState takes off MoveSpeed each
    // second, so the slide lasts between half a second and about one second.
    if (CurMoveSpeed <= MoveSpeed / 2 || CurMoveSpeed > MoveSpeed) CurMoveSpeed = MoveSpeed;
    SetWheelsTurning(false);
    EndMusicWith(AudioConst::Sound_Drift_win);
    ReportRun(true);
    CarPlayerMgr::Instance().setFinishState(true);
    m_Buff.StopBuff(CarBuffType::Invail);
    StartRoutine(CelebrateFinish());
}

// The effect is asked for after 0.4 seconds and the game-over event follows 1.9 seconds after the
// finish, when the slide is over.
Routine CarPlayerCtrl::CelebrateFinish() {
    co_await Seconds(0.4f);
    Common::res->GetEffectFX("shache_zhongdian", Delegate(this, &CarPlayerCtrl::PlaceFinishEffect), true, GetNode());
    co_await Seconds(1.5f);
    EventManager::Brocast(EVENT_TYPE::ToGameOverUI);
}

void CarPlayerCtrl::PlaceFinishEffect(Node* effect) {
    if (!effect) return;
    // The effect hangs on the car's parent, not on the car, so it stays where it was placed while
    // the car slides on. The position is set last because the reset before it would undo it.
    effect->SetParent(GetNode().Parent());
    effect->ResetLocalPlacement();
    effect->SetPosition(position());
}

}  // namespace game
