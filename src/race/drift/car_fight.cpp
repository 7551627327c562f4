/*
 * Moves the car of the drift mode with a state machine that Step advances. MouseDown and MouseUp
 * choose the centre of the next arc, and Run, Drift and Fly move a player point along the path.
 * The body follows that point and is set on the road by a ray cast down from it. PlaneMgr tells
 * which segment the body is over, which decides between driving, flying, dropping and finishing.
 * Win and Lose end the run by setting State_None, after which Step and the input do nothing.
 */
#include "race/drift/car_fight.h"

#include <fmt/core.h>

#include "core/audio_manager.h"
#include "core/event_manager.h"
#include "data/app_data.h"
#include "data/data_manager.h"
#include "engine/animator.h"
#include "engine/physics/physics.h"
#include "engine/render/particles.h"
#include "race/drift/drift_scene.h"
#include "race/race_exit.h"
#include "race/race_rules.h"
#include "resources/resource_manager.h"
#include "widgets/widget.h"

namespace game {
namespace {

using enum CarStates;

constexpr float kScale = 1.2f;
constexpr float kClearance = 0.1f;  // of the body over the road
// The player point rides this high so that the ray cast down from it starts above the road.
constexpr float kPlayerHeight = 10;
constexpr float kBodySwing = 10, kFinishSpin = 8;  // degrees in a frame
constexpr float kFlyGravity = 0.004f, kDropGravity = 0.1f;
constexpr float kLossHeight = -20;
constexpr float kWholeRoad = 10000;

Vec3 Heading(float yaw) { return {std::sin(Radians(yaw)), 0, std::cos(Radians(yaw))}; }

void ReportDistance(float distance) { EventManager::Brocast(EVENT_TYPE::CarGo, distance); }

}  // namespace

// Turns the road's speed into the figures for one frame. With a car row, a pace of 20 gives a
// radius of 10 and a speed of 0.25; the quarter arc is 157079 and the stride 2000, so a frame
// turns about 1.15 degrees. The body may then be off the road for fewer than 16 frames before it
// drops.
DriftMotion::DriftMotion(int32_t speedMax, bool hasCarRow) {
    const float pace = L_Util::FromTenThousandths(static_cast<float>(speedMax));
    radios = hasCarRow ? pace * pace / 40 : radiosBase;
    speed = pace / 80;

    // In whole ten-thousandths: a quarter turn, and the way along it in a frame.
    const auto arc = static_cast<int64_t>(radios * 6.2831855f * 0.25f * 10000);
    const auto stride = static_cast<int64_t>(static_cast<double>(speed) * 0.8 * 10000);
    // Both are cut to whole numbers, so a very small speed also ends up as 0 here. Letting it
    // through would break the divisions below.
    if (arc <= 0 || stride <= 0)
        throw std::runtime_error(fmt::format("no car can drift at a road speed of {}", speedMax));
    driftFrameAngle = 90 / (static_cast<float>(arc) / static_cast<float>(stride));
    notContainsCarFrameMax = 2 * static_cast<int>(std::ceil(2 / speed));
}

CarFight::CarFight(int carLevel, DriftScene& fplane, Vec3 pos)
    : fightPlane(fplane),
      initPos(pos),
      motion_(fplane.RoadCfg().speedMax, DataManager::INSTANCE.carContainer().Find(AppData::GetCarIdByLevel(carLevel))),
      _player(fplane.carPlayer) {
    // The level is padded to two digits: level 3 loads "saiche03".
    Common::res->GetModelUnit(fmt::format("saiche/saiche{:02}", carLevel), Delegate(this, &CarFight::OnModelLoaded),
                              true, fplane.GetNode());
}

void CarFight::OnModelLoaded(Node* model) {
    if (!model) return AbandonRace("the car's model cannot be loaded");
    box = AddChildNotInstantiate(fightPlane.CarOwner.Get(), model);
    box->SetName("CarFight");
    box->SetLocalScale(kScale);
    for (Animator* animator : box->GetAllInChildren<Animator>()) animator->speed = 0;
    isCarLoad = true;

    // The body must exist before this call. The smoke need not, as SetSmoking skips a particle
    // system that is not there yet.
    Restart();
    LoadEffects();
    EventManager::AddListener(EVENT_TYPE::Restart, Delegate(this, &CarFight::Restart));
    EventManager::Brocast(EVENT_TYPE::CarLoad);
}

void CarFight::LoadEffects() {
    const auto attach = [this](Node* effect, Vec3 offset) {
        if (AddChildNotInstantiate(box.Get(), effect)) effect->SetLocalPosition(offset);
        return effect;
    };
    const auto onTrail = [=, this](Node* effect) {
        carLine = attach(effect, {0.3f, 1, -0.7f});
        ShowTrail();
    };
    const auto onSmoke = [=, this](Node* effect) {
        carWu = attach(effect, {1, 1, -1.3f});
        if (carWu) wuParticle = carWu->Child(0).Get<ParticleSystem>();
        SetSmoking(false);
    };
    Common::res->GetEffectFX("chelun_tuowei", {this, onTrail}, true, box);
    Common::res->GetEffectFX("shache_yanwu01", {this, onSmoke}, true, box);
}

void CarFight::ShowTrail() {
    if (carLine) carLine->SetActive(true);
}

void CarFight::SetSmoking(bool smoking) {
    if (wuParticle) wuParticle->emitting = smoking;
}

// Puts the body and the player point back at their starts. The state is not touched here;
// CarStartRun sets the car going.
void CarFight::Restart() {
    SetBoxEuler(0, kUpHeading, 0);
    dropSpeed = 0;
    box->SetLocalPosition({initPos.x, DriftScene::SceneY + kClearance, initPos.z});
    _player->SetLocalPosition(
        {DriftScene::carInitPoint.x, DriftScene::SceneY + kPlayerHeight, DriftScene::carInitPoint.z});
    SetSmoking(true);
}

void CarFight::CarStartRun() {
    stateCar = State_Up_Run;
    if (box) planeCollider = PlaneMgr::Instance().HasPlaneContainsCar(box->LocalPosition(), 0);
}

bool CarFight::TakesInput() const {
    return box && stateCar != State_None && stateCar != State_Drop && !fightPlane.IsGameOver();
}

// A drift begins only where its centre is known. In the air or on the finish, the centre of the last drift would
// throw the car back to that bend.
void CarFight::MouseDown() {
    if (!TakesInput()) return;
    Common::audio().PlayOneShotMusic(AudioConst::Sound_Drift_drift, "ui", 1);
    if (stateCar != State_Up_Run && stateCar != State_Up_Drift) return;
    // An angle of 0 counts as not set, and both angles then start from the body's yaw. Otherwise
    // they carry on from the last drift.
    if (rotatePlayer == 0) rotateCar = rotatePlayer = GetEulerY();
    const Vec3 player = _player->LocalPosition();
    // From a straight run the centre lies one radius ahead. In the middle of a drift the old
    // centre is mirrored through the player point, so the two arcs touch there and the path has no
    // kink: with the player at x 10 and the centre at x 4, the new centre is at x 16.
    startPoint = stateCar == State_Up_Run ? player + kForward * motion_.radios : 2.0f * player - startPoint;
    stateCar = State_Down_Drift;
}

void CarFight::MouseUp() {
    if (!TakesInput()) return;
    Common::audio().PlayOneShotMusic(AudioConst::Sound_Drift_drift, "ui", 1);
    if (stateCar != State_Down_Run && stateCar != State_Down_Drift) return;
    const Vec3 player = _player->LocalPosition();
    startPoint = stateCar == State_Down_Run ? player - kRight * motion_.radios : 2.0f * player - startPoint;
    stateCar = State_Up_Drift;
}

void CarFight::Step() {
    if (fightPlane.IsGameOver() || stateCar == State_None) return;
    // Reached only once the run has started, so a model that is merely still loading does not lose
    // the race before CarStartRun.
    if (!box) return Lose();
    // Gathers all movement of the player point in this step, which is handed to the camera at the
    // end.
    playermove_offset = {};

    // A state that one of these enters takes its own first step in the same frame, if it comes further down.
    if (stateCar == State_Down_Run) {
        // A yaw of 0 has to be set this way, since SetBoxEuler reads 0 as "leave alone".
        SetBoxEulerZero(1, 0, 1);
        Run(kForward);
    } else if (stateCar == State_Up_Run) {
        SetBoxEuler(0, -90, 0);
        Run(-kRight);
    } else if (stateCar == State_Down_Drift) {
        Drift(kDownHeading, State_Down_Run);
    } else if (stateCar == State_Up_Drift) {
        Drift(kUpHeading, State_Up_Run);
    }
    if (stateCar == State_Over) Spin();
    if (stateCar == State_Drop) Drop();
    if (stateCar == State_Fly) Fly();

    if (box->LocalPosition().y <= kLossHeight) Lose();
    fightPlane.SetCameraposXYZ(playermove_offset);
}

void CarFight::MovePlayerTo(Vec3 position) {
    playermove_offset += position - _player->LocalPosition();
    _player->SetLocalPosition(position);
}

void CarFight::Run(Vec3 way) {
    MovePlayerTo(_player->LocalPosition() + way * motion_.speed);
    ReportDistance(motion_.speed);
    SetBoxPos();
}

void CarFight::Drift(float heading, CarStates then) {
    const bool down = heading == kDownHeading;
    const auto turned = [&](float angle, float step) {
        // The clamp makes the last step land on the heading exactly, which the equality tests
        // below depend on.
        return down ? std::min(angle + step, heading) : std::max(angle - step, heading);
    };
    rotatePlayer = turned(rotatePlayer, motion_.driftFrameAngle);
    SetSmoking(rotatePlayer != heading);
    // The frame that completes the turn moves nothing; the straight run begins with the next Step.
    if (rotatePlayer == heading) {
        stateCar = then;
        return;
    }
    // The body turns by its own, fixed step, apart from the path's angle, so the nose can point
    // further round than the car is going.
    rotateCar = turned(rotateCar, kBodySwing);
    SetBoxEuler(0, rotateCar, 0);

    // In a down drift, an angle of -90 gives 360 degrees and an offset of one radius along -z.
    // That is the spot from which MouseDown measured the centre, so the player point does not jump
    // when the drift begins.
    const float angle = Radians(down ? 270 - rotatePlayer : -(rotatePlayer + 90));
    const Vec3 fromCentre = Vec3(std::sin(angle), 0, -std::cos(angle)) * (down ? motion_.radios : -motion_.radios);
    MovePlayerTo({startPoint.x + fromCentre.x, _player->LocalPosition().y, startPoint.z + fromCentre.z});
    SetBoxPos();
    ReportDistance(playermove_offset.x);
    ReportDistance(playermove_offset.z);
}

// Turns the body by 8 degrees a step while it slides on without the player point. Along z, a yaw
// of 0 passes 180 on the 23rd step, at 184, and is then set to exactly 180 before the win.
void CarFight::Spin() {
    const bool alongZ = winPlaneDir == PlaneObj::kAlongZ;
    const float yaw = GetEulerY() + (alongZ ? kFinishSpin : -kFinishSpin);
    const bool stopped = alongZ ? yaw >= 180 && yaw < 360 : yaw <= 90;
    const float restingYaw = alongZ ? 180 : 90;
    SetBoxEuler(0, stopped ? restingYaw : yaw, 0);
    box->SetLocalPosition(box->LocalPosition() + (alongZ ? kForward : -kRight) * motion_.speed);
    if (stopped) Win();
}

void CarFight::Drop() {
    // The fall grows with each step while the car keeps going forward at twice its speed. At a
    // speed of 0.25, dropping 20 units takes 41 steps; Step then ends the run by height.
    box->SetLocalPosition(box->LocalPosition() + (Heading(GetEulerY()) * 2.0f - kUp * dropSpeed) * motion_.speed);
    dropSpeed += kDropGravity;
}

void CarFight::Fly() {
    const Vec3 stride = Heading(GetEulerY()) * motion_.speed;
    Vec3 position = box->LocalPosition() + stride - kUp * flySpeed;
    flySpeed += kFlyGravity;
    ReportDistance(motion_.speed);
    // The player point moves before the landing test, because the ray for the ground is cast from
    // it.
    MovePlayerTo(_player->LocalPosition() + stride);
    startPoint += stride;  // a drift that the ramp cut short goes on from where the car lands

    const CarPlane* below = PlaneMgr::Instance().HasPlaneContainsCar(position, SearchStart());
    const auto ground = below && below->PlaneObj().liftHeight == 0 ? GroundUnderPlayer() : std::nullopt;
    // With the ground at 0, a body at 0.08 lands and is set to 0.1, while one at 0.15 flies on.
    // Landing brings back the state that the flight interrupted, whether a run or a drift.
    if (ground && ground->y > position.y - kClearance) {
        position.y = ground->y + kClearance;
        stateCar = stateFlyCache;
        ShowTrail();
    }
    box->SetLocalPosition(position);
    SetBoxRotation();
}

// Keeps the body on the road under the player point, or lets it leave.
void CarFight::SetBoxPos() {
    const PlaneMgr& road = PlaneMgr::Instance();
    const Vec3 body = box->LocalPosition(), player = _player->LocalPosition();
    // The segment is looked up at the body's place from the previous step, before the body is
    // moved under the player point.
    const CarPlane* segment = road.HasPlaneContainsCar(body, SearchStart());
    notContainsCarFrame = segment ? 0 : notContainsCarFrame + 1;

    // A short gap between segments is forgiven; any step over a segment sets the count back to 0.
    if (notContainsCarFrame >= motion_.notContainsCarFrameMax) {
        notContainsCarFrame = 0;
        stateCar = State_Drop;
        return;
    }
    // The car takes off only when the segment allows it and no road is found under its head. The
    // current state is kept for the landing.
    if (segment && segment->CanFly(body) && !road.HasPlaneContainsCarHead(body, SearchStart())) {
        stateFlyCache = std::exchange(stateCar, State_Fly);
        flySpeed = 0;
        return ShowTrail();
    }

    // The body keeps its own height here. If the ray below finds no ground, it stays at that
    // height instead of falling.
    box->SetLocalPosition({player.x, body.y, player.z});
    if (!segment) return;
    if (const auto ground = GroundUnderPlayer()) {
        box->SetPosition(*ground + kUp * kClearance);
        SetBoxRotation();
    }
    if (segment->IsWinPlane()) {
        stateCar = State_Over;
        winPlaneDir = segment->PlaneObj().dir;
        ReportDistance(kWholeRoad);
    }
    // Runs once for each change of segment, not in every step, so the road is extended as the car
    // moves along it.
    if (std::exchange(planeCollider, segment) != segment) fightPlane.AddPlaneDynamic();
}

// Points the nose the way the body has just moved.
void CarFight::SetBoxRotation() {
    // The stored place is renewed even in a drift, where the pitch is left alone. The first step
    // of the run after it is then compared with the step just before, not with the start of the
    // bend.
    const std::optional<Vec3> before = std::exchange(carCachePos, box->Position());
    const bool pitches =
        stateCar == State_Down_Run || stateCar == State_Up_Run || stateCar == State_Fly || stateCar == State_Drop;
    if (!before || !pitches || *before == *carCachePos) return;
    const Vec3 way = *carCachePos - *before;
    // Rising 1 unit over 10 gives about 5.7 degrees, set as a pitch of -5.7 to lift the nose. On
    // level ground the pitch has to be cleared instead, as SetBoxEuler cannot set a 0.
    const float climb = Degrees(std::atan2(way.y, std::hypot(way.x, way.z)));
    climb != 0 ? SetBoxEuler(-climb, 0, 0) : SetBoxEulerZero(0, 1, 1);
}

// An argument of 0 keeps the present angle, so (0, -90, 0) changes the yaw alone.
void CarFight::SetBoxEuler(float x, float y, float z) {
    const Vec3 now = box->LocalEulerAngles();
    box->SetLocalEulerAngles({x != 0 ? x : now.x, y != 0 ? y : now.y, z != 0 ? z : now.z});
}

// The arguments are flags, not angles: 0 clears that axis and anything else keeps it, so (0, 1, 1)
// clears only the pitch.
void CarFight::SetBoxEulerZero(float x, float y, float z) {
    box->SetLocalEulerAngles(box->LocalEulerAngles() * Vec3(x != 0, y != 0, z != 0));
}

std::optional<Vec3> CarFight::GroundUnderPlayer() const {
    const auto hit = Physics::Raycast({_player->Position(), -kUp});
    return hit ? std::optional(hit->point) : std::nullopt;
}

// Lets the road search begin at the segment the car was last on, or at the first one when none is
// known.
int CarFight::SearchStart() const { return planeCollider ? planeCollider->SelfIndex() : 0; }

void CarFight::Win() {
    fightPlane.SetGameState(DriftScene::Game_Victory);
    stateCar = State_None;
    EventManager::Brocast(EVENT_TYPE::ToGameUI);
}

// Must not use the body, since Step also calls it when there is none.
void CarFight::Lose() {
    fightPlane.SetGameState(DriftScene::Game_Lose);
    stateCar = State_None;
    // The way driven can add up to the whole road before the finish, and the result page takes 100 for a win.
    EventManager::Brocast(EventConst::EVENT_CARMOVEJINDU,
                          std::min(fightPlane.Progress(), BattleDefine::kMostProgressOfACrash));
    EventManager::Brocast(EVENT_TYPE::ToGameUI);
}

}  // namespace game
