/*
 * Runs the player's car as a state machine of moving, drifting, flying, finishing and dying. On
 * each frame OnFrame takes the steering from the player or the guide, Simulate moves the car and
 * checks whether it is lost, and UpdateProgress reports how far it has come. Physics contacts,
 * counted in RoadCount, tell road from air. SetState guards the changes of state during a race.
 * Init must come before StartPlay, which needs the body and the wheels that it sets up.
 */
#include "race/car_player_ctrl.h"

#include "base/text.h"
#include "core/audio_manager.h"
#include "core/event_manager.h"
#include "core/extend_tool.h"
#include "data/app_data.h"
#include "data/data_manager.h"
#include "race/car_player_mgr.h"
#include "race/match_mgr.h"
#include "race/scenery.h"
#include "resources/resource_manager.h"
#include "ui/guide_state.h"

namespace game {
namespace {

constexpr std::string_view WheelNameList[] = {"Wheel_FR", "Wheel_FL", "Wheel_BR", "Wheel_BL", "Wheel_ML", "Wheel_MR"};
// Below this height the car is lost, whatever lies under it.
constexpr float kDeadlyDepth = -10;

// Where the car waits for the guide to teach pressing, and then releasing. Between them the guide's finger is down.
struct HoldPoint {
    int progress;
    int guideStep;
};
constexpr HoldPoint kPress{UI_TEXT_TIPS::UI_GUIDE_ROAD1, UI_TEXT_TIPS::GuideFrames::CarRoad1},
    kRelease{UI_TEXT_TIPS::UI_GUIDE_ROAD2, UI_TEXT_TIPS::GuideFrames::CarRoad2};

std::string WornTrail() {
    // An id without an item falls back to the standard trail.
    const auto* item =
        DataManager::INSTANCE.itemContainer().Find(AppData::GetRoleAttrCount(RoleAttrType::Car_Effect_Id));
    return item ? item->desc : "chelun_tuowei";
}

Node* FindActive(Node& root, std::string_view name) {
    Node* found = nullptr;
    // The walk covers the whole tree, so the test of found is what keeps the first match from
    // being replaced by a later one.
    root.ForEachInTree([&](Node& node) { found = !found && node.Name() == name ? &node : found; }, Search::Active);
    return found;
}

bool RaceIsOn() { return MatchMgr::Instance() && MatchMgr::Instance()->IsPlaying; }

// The guide drives the race that it waits on for the steps of its hold points. Any other race is the player's, even
// while a guide waits for something else, such as cars to merge.
bool GuideTeachesTheRace() { return IsRaceStep(GuideStep()); }

}  // namespace

void CarPlayerCtrl::Init(const CarBean& carBean) {
    // Stored first, because InitParams and InitBody read it.
    m_carBean = carBean;
    InitParams();
    InitBody();
    InitEffect(&CarPlayerCtrl::mTrialEffect, WornTrail());
    InitWheels();
    InitEffect(&CarPlayerCtrl::mPlayEffect, "shache_yanwu01");
    if (Node* shadow = GetNode().Find("Shadow")) shadow->GetOrAdd<GroundShadow>();
    // Ends whatever buffs the last race left running. The new object has no node yet, so its Init
    // must follow.
    m_Buff = {};
    m_Buff.Init(GetNode());
    guided_ = false;
}

void CarPlayerCtrl::InitParams() {
    FlySubSpeedTime = BeanEx::GetFlyTime(m_carBean);
    DriftControl = BeanEx::GetControl(m_carBean);
    TurnFwdDuration = BeanEx::GetTurnFwdDuration(m_carBean);
    TurnTiltAngle = static_cast<float>(m_carBean.turnTiltAngle);
    // Seconds until OnFrame first shows the trail.
    curShowTrialEffectTime = 0.5f;
    RoadMask = LayerMask::Of(Layers::Find(BattleDefine::kRoadLayer));
}

void CarPlayerCtrl::InitBody() {
    // One footprint for all, so that no stage is harder for a wide car or a short one.
    if (!GetNode().GetInChildren<Collider>()) {
        auto& box = GetNode().Add<BoxCollider>();
        box.size = {1.2f, 0.8f, 2.2f};
        // Raised by half its height, 0.4, so that the bottom of the box lies at the node's origin.
        box.center = {0, box.size.y / 2, 0};
    }
    RigidBody& body = GetNode().GetOrAdd<RigidBody>();
    body.drag = body.angularDrag = 0;
    body.freezeX = body.freezeZ = true;
    // The car's own figure comes on top of a common base: 200 gives 1200.
    body.mass = static_cast<float>(m_carBean.mass) + 1000;
    body.continuous = true;
    m_RigidBody = body;
}

void CarPlayerCtrl::InitWheels() {
    m_ListWheel.clear();
    for (const std::string_view name : WheelNameList) {
        Node* node = FindActive(GetNode(), name);
        // Not every model has all six wheels; those missing are passed over.
        if (!node) continue;
        CarWheel& wheel = node->GetOrAdd<CarWheel>();
        // The word Wheel holds no capital R, so the letter can only come from the side: "Wheel_BR"
        // is Right, "Wheel_BL" is Left.
        wheel.Init(CurMoveSpeed, text::Contains(name, "R") ? CarWheelType::Right : CarWheelType::Left);
        m_ListWheel.emplace_back(wheel);
    }
}

// The member pointer says which effect to fill, so one method serves both. An effect already
// loaded is only hidden again. A new one is hidden before it is attached, so it does not flash up,
// and a failed load leaves the reference empty, which Show accepts.
void CarPlayerCtrl::InitEffect(Ref<Node> CarPlayerCtrl::*effect, const std::string& name) {
    if (this->*effect) return Show(this->*effect, false);
    const auto onLoaded = [this, effect](Node* loaded) {
        if (!loaded) return;
        loaded->SetActive(false);
        loaded->SetParent(&GetNode(), Keep::Local);
        loaded->ResetLocalPlacement();
        loaded->SetLocalPosition({0, 0.2f, 0});
        this->*effect = loaded;
    };
    Common::res->GetEffectFX(name, {this, onLoaded}, true, GetNode());
}

void CarPlayerCtrl::Show(const Ref<Node>& effect, bool shown) {
    if (effect) effect->SetActive(shown);
}

void CarPlayerCtrl::SetWheelsTurning(bool turning) {
    for (const Ref<CarWheel>& wheel : m_ListWheel) wheel->isTuring = turning;
}

void CarPlayerCtrl::Clear() {
    CurMoveSpeed = 0;
    m_fCheckDieDeltaTime = kFlightCheckInterval;
    // OnContactBegin does not count contacts made before the race is on, so the road under the
    // waiting car is entered here. Leaving it then brings the count to 0, and the car flies.
    RoadCount = 1;
    m_eLastState = m_eState = CarState::Invalid;
    m_DieGridIndex = 0;
    m_IsMouseDown = pressDue_ = false;
}

void CarPlayerCtrl::StartPlay() {
    // Must come first: it lifts the car out of Finish or WaitDie, which SetState would not leave
    // for Move, and it also clears pressDue_, set just below.
    Clear();
    // Many hold the finger down through the countdown: that is a press, taken up once the car can drift.
    pressDue_ = FingerIsDown();
    Show(mPlayEffect, false);
    Common::audio().PlayBackgroundMusic(AudioConst::Sound_Car_RunBG_Loop, "music", 1);
    m_CurMoveDir = GetNode().Forward();
    SetState(CarState::Move);
    SetWheelsTurning(true);
    m_RigidBody->WakeUp();
    CarPlayerMgr::Instance().setFinishState(false);
}

void CarPlayerCtrl::SetMaxMoveSpeed(float speedMax) {
    MoveSpeed = speedMax;
    // The ramp begins at the present speed, so a new maximum in mid-race causes no jump. A maximum
    // of zero or less is stored but starts no ramp.
    if (speedMax > 0) m_Buff.AddBuff(CarBuffType::AddSpeed, BeanEx::GetAccSpeed(m_carBean), CurMoveSpeed, speedMax);
}

// Outside a race only Invalid is accepted. A repeated state does nothing, so callers may ask for
// the same one on every frame. Finish holds until Clear, and WaitDie gives way only to Die, so a
// late press cannot bring a doomed car back to drifting.
void CarPlayerCtrl::SetState(CarState eState) {
    if (eState != CarState::Invalid && !RaceIsOn()) return;
    if (eState == m_eState || m_eState == CarState::Finish) return;
    if (m_eState == CarState::WaitDie && eState != CarState::Die) return;
    // Done before the state is replaced, while a drift can still be told from the rest.
    if (IsDrifting()) m_turnFwd.Stop();
    m_eLastState = std::exchange(m_eState, eState);
    EnterState();
}

float CarPlayerCtrl::curRunLength() const { return RoadCreatorBase::RunLength(position()); }

void CarPlayerCtrl::OnFrame() {
    ReadInput();
    Simulate(Time::Delta());
    if (curShowTrialEffectTime > 0) {
        curShowTrialEffectTime -= Time::Delta();
        if (curShowTrialEffectTime <= 0) Show(mTrialEffect, true);
    }
    if (m_eState != CarState::Die) UpdateProgress();
}

void CarPlayerCtrl::ReadInput() {
    // Once the guide has begun to teach the race, it drives it to the end.
    guided_ = guided_ || GuideTeachesTheRace();
    // Were the hold points at 10 and 20, the finger would be up as far as 10, down from 11 to 20,
    // and up again from 21.
    if (guided_) return lastProgress > kPress.progress && lastProgress <= kRelease.progress ? OnDown() : OnUp();
    const Steering steering = ReadSteering();
    if (steering == Steering::Press) OnDown();
    if (steering == Steering::Release) OnUp();
    // A drift needs speed: a press from before the start, or from the start's first frame, waits for it.
    if (steering != Steering::None) pressDue_ = steering == Steering::Press && CurMoveSpeed == 0;
    if (pressDue_ && CurMoveSpeed > 0 && m_eState == CarState::Move) {
        pressDue_ = false;
        OnDown();
    }
}

// In the air the body turns but the state stays Fly. The finger is remembered either way, so that
// OnContactBegin can choose the drift on landing.
void CarPlayerCtrl::Steer(bool down) {
    if (m_eState == CarState::Die || m_eState == CarState::Finish || m_eState == CarState::Invalid) return;
    if (m_eState == CarState::Fly) {
        TurnBody(down ? kLeft : kBack);
    } else {
        SetState(down ? CarState::DriftLeft : CarState::DriftRight);
    }
    m_IsMouseDown = down;
}

// The order matters: buffs set the speed before Advance uses it, and the death check sees the
// position just reached. heldByGuide_ is kept for UpdateProgress later in the same frame.
void CarPlayerCtrl::Simulate(float deltaTime) {
    SimulateState(deltaTime);
    if (IsRolling()) m_Buff.Simulate(deltaTime, CurMoveSpeed, m_CurMoveDir);
    heldByGuide_ = IsHeldByGuide();
    if (IsRolling() && !heldByGuide_) Advance(deltaTime);
    if (CheckDie(deltaTime)) SetState(CarState::Die);
}

bool CarPlayerCtrl::IsHeldByGuide() const {
    for (const HoldPoint& point : {kPress, kRelease}) {
        if (lastProgress != point.progress) continue;
        // Sent before the guide is asked, so that it can take up the step in answer. The car is
        // held only while the guide shows this very step; with no guide, or once it has moved on,
        // the car drives.
        EventManager::Brocast(EventConst::EVENT_GUIDEFRAME, point.guideStep);
        const IGuide* guide = FindGuide();
        return guide && guide->NowFrameId() == point.guideStep;
    }
    return false;
}

void CarPlayerCtrl::Advance(float deltaTime) {
    GetNode().Translate(m_CurMoveDir * CurMoveSpeed * deltaTime);
    for (const Ref<CarWheel>& wheel : m_ListWheel) wheel->m_fTurnSpeed = CarWheel::TurnSpeedAt(CurMoveSpeed);
}

// A car that has fallen too deep is lost at once. One in flight is tested only once per interval,
// by a ray that starts 0.1 above it and reaches 8 down: no road there means that it cannot land.
// On the ground the timer is reset each time, so a flight has a full interval before its first
// ray.
bool CarPlayerCtrl::CheckDie(float deltaTime) {
    if (m_eState == CarState::Invalid) return false;  // the crash has been dealt with
    if (position().y < kDeadlyDepth) return true;
    const bool flying = m_eState == CarState::Fly;
    if (flying && (m_fCheckDieDeltaTime -= deltaTime) > 0) return false;
    m_fCheckDieDeltaTime = kFlightCheckInterval;
    return flying && !Physics::Raycast({position() + kUp * 0.1f, -kUp}, 8, RoadMask);
}

void CarPlayerCtrl::UpdateProgress() {
    const int progress = CarPlayerMgr::Instance().GetCurProgress();
    if (m_eState == CarState::Invalid) {
        lastProgress = progress;
    } else if (!CarPlayerMgr::Instance().FinishState() && !heldByGuide_) {
        // A long frame must not carry the car over a hold point, or the guide would wait for it for ever.
        const int nextHold = lastProgress < kPress.progress     ? kPress.progress
                             : lastProgress < kRelease.progress ? kRelease.progress
                                                                : BattleDefine::kFinished;
        // Were the hold points at 10 and 20, a jump from 9 to 12 would be stored as 10, which
        // IsHeldByGuide matches. Once the guide lets go, the next limit is 20 and the 12 goes
        // through.
        lastProgress = std::min(progress, nextHold);
    }
    // Listeners get the real progress, not the capped one.
    EventManager::Brocast(EventConst::EVENT_CARMOVEJINDU, progress);
}

// Physics may tip the car only so far, and not turn it.
void CarPlayerCtrl::OnPhysicsStep() {
    if (m_eState != CarState::Move && m_eState != CarState::Fly) return;
    // Brought to the range around zero first, so that a tilt of 355 degrees counts as -5 and not
    // as far beyond the limit.
    const Vec3 angles = ExtendTool::AngleBetween180(GetNode().EulerAngles());
    const Vec3 limits(fMaxRotationX, 180, fMaxRotationZ);
    // With a limit of 10, a tilt of 13 has an excess of 3 and is turned back by 3. The limit of
    // 180 for y means that yaw has no excess here.
    const Vec3 excess = angles - glm::clamp(angles, -limits, limits);
    if (excess != Vec3(0)) GetNode().Rotate(-excess);

    const float yaw = std::abs(angles.y);
    // A heading within two degrees of 90 or 180, to either side, is left alone: -91.5 is off by
    // 1.5 and stays, while 95 is off by 5 and is snapped.
    if (std::abs(yaw - 90) > 2 && std::abs(yaw - 180) > 2) SnapYaw();
}

void CarPlayerCtrl::OnContactBegin(const Contact& contact) {
    if (!RaceIsOn()) return;
    const Node& touched = contact.other;
    // For an Invalid car the crash has been dealt with, and touching a deadly thing again must not
    // begin another.
    if (touched.Layer() == BattleDefine::kDeadlyLayer && m_eState != CarState::Invalid) {
        SetState(CarState::WaitDie);
    } else if (touched.Layer() == BattleDefine::kFinishLayer) {
        const bool endsForward = MatchMgr::Instance()->Road().lastGrid_Dir == E_MapGridDir::Forward;
        // Stored before the change of state, so that it is ready when Finish is entered.
        m_ContactPoint = endsForward ? -touched.Right() : touched.Forward();
        SetState(CarState::Finish);
    } else if (RoadCount <= 0) {
        // Reached only on landing, when nothing was touched before. Where road pieces overlap, the
        // count goes from 1 to 2 and back to 1, and the state is left alone.
        SetState(m_IsMouseDown ? CarState::DriftLeft : CarState::DriftRight);
    }
    ++RoadCount;
    if (curShowTrialEffectTime <= 0) Show(mTrialEffect, true);
}

void CarPlayerCtrl::OnContactEnd(const Contact& contact) {
    if (!RaceIsOn()) return;
    if (--RoadCount <= 0) SetState(CarState::Fly);
    Show(mTrialEffect, true);
    const Node* piece = contact.other.Parent();
    if (const auto index = piece ? text::TryParse<int32_t>(piece->Name()) : std::nullopt) {
        // Pieces are named by number, and the one before the piece just left is remembered: "7"
        // gives 6, while "1" and "0" both give 0. A name that is not a number keeps the former
        // index.
        m_DieGridIndex = std::max(*index, 1) - 1;
    }
}

}  // namespace game
