/*
 * Lays the stage's road, puts the car on it and drives the car each frame. ReadRoad collects all
 * segments first; then each one built asks over the event bus for the next, until the finish
 * stands. The countdown is requested once both the road and the car are ready, and its end comes
 * back as GameStart. An exception during the setup abandons the race.
 */
#include "race/drift/drift_scene.h"

#include "core/debugger.h"
#include "core/event_manager.h"
#include "data/app_data.h"
#include "data/data_manager.h"
#include "engine/register.h"
#include "race/race_exit.h"
#include "race/race_rules.h"
#include "resources/combin_perfab.h"
#include "resources/resource_manager.h"

namespace game {

REGISTER_COMPONENT(DriftScene)

// The listeners leave the bus with the scene, by themselves.
void DriftScene::OnFirstFrame() try {
    // The road is laid through these listeners, so they must be added before the broadcast further
    // down.
    EventManager::AddListener(EVENT_TYPE::AddPlane, Delegate(this, &DriftScene::AddPlane));
    EventManager::AddListener(EVENT_TYPE::AddPlaneAuto, Delegate(this, &DriftScene::AddPlaneAuto));
    EventManager::AddListener(EVENT_TYPE::CarLoad, Delegate(this, &DriftScene::CarLoadSuccess));
    EventManager::AddListener(EventConst::EVENT_BATTLEDAOJISHIEND, Delegate(this, &DriftScene::GameStart));
    EventManager::AddListener(EVENT_TYPE::Restart, Delegate(this, &DriftScene::Restart));
    EventManager::AddListener(EVENT_TYPE::ToGameUI, Delegate(this, &DriftScene::ToGameUI));
    EventManager::AddListener(EVENT_TYPE::CarGo, Delegate(this, &DriftScene::CarGo));

    ReadRoad();
    const Node& scene = GetNode();
    carPlayer = scene.Find("_Player");
    _camera = scene.Find("Camera");
    CarOwner = scene.Find("CarOwner");
    Roads = scene.Find("Roads");
    L_Util::SetTransformY(*Ref(scene.Find("Point")), SceneY);

    EventManager::Brocast(EVENT_TYPE::AddPlaneAuto, static_cast<CarPlane*>(nullptr));
    // Without a template the car stays null, OnFrame returns before any step, and the flag makes
    // it send ToGameUI instead.
    if (!templateMissing_) _carFight = std::make_unique<CarFight>(AppData::selectCarLevel, *this, carInitPoint);
} catch (const std::exception& error) {
    AbandonRace(error.what());
}

void DriftScene::OnDestroy() {
    // The car goes first, since it keeps a pointer to the segment it was last on. The segment list
    // is a singleton that outlives the scene and refers to this scene's planeObjs, so it must be
    // emptied here, nodes before objects.
    _carFight.reset();
    PlaneMgr::Instance().DestoryPlanes();
    PlaneMgr::Instance().Clear();
}

void DriftScene::ReadRoad() {
    DataManager& tables = DataManager::INSTANCE;
    driftLevel = AppData::GetRoleAttrCount(RoleAttrType::TongGuanMaxLevel);
    // A level without a stage row, such as one past the last stage, races on stage 1.
    if (!tables.stageContainer().Find(driftLevel)) driftLevel = 1;
    stageCfg = tables.stageContainer().Get(driftLevel);
    roadCfg = tables.roadContainer().Get(driftLevel);

    for (const int32_t group : BeanEx::GetBlocks(roadCfg)) {
        for (const int32_t grid : BeanEx::GetBlocks(tables.gridgroupContainer().Get(group))) {
            planePaths.push_back(std::to_string(grid));
            allLength += planeObjs.emplace_back(L_Util::GetPlaneObj(planePaths.back())).length;
        }
    }
    // An empty road would also leave allLength at 0, by which Progress divides.
    if (planePaths.empty()) throw std::runtime_error("the road has no grid");
    // Added after the loop, so the finish does not count towards allLength. From here on planeObjs
    // must not grow: the segments hold references to its elements, which a reallocation would
    // leave dangling.
    planeObjs.push_back(L_Util::GetPlaneObj(planePaths.emplace_back(winPlanePath)));
    // Makes the whole road load in one go, replacing the default of 7: twelve grids and the finish
    // give 13.
    planeCount = InGameLoadCount = static_cast<int>(planePaths.size());
}

void DriftScene::AddPlaneAuto(CarPlane* plane) {
    if (planeIndex < InGameLoadCount) return AddPlane(plane);
    curLoadPlaneObj = plane;
}

// Builds the segment after `prev` and announces it, which brings the call for the next one. A
// missing template returns without announcing anything, and so ends the chain.
void DriftScene::AddPlane(CarPlane* prev) {
    if (++planeIndex >= planeCount) return void(isInGameLoadOver(prev));
    PlaneObj& item = planeObjs[planeIndex];
    if (planeIndex == 0) prev = nullptr;

    const std::string name = CarPlane::TemplateName(item.cheName);
    const auto original = Common::res->combinPerfab()->GetPerfabByName(name);
    if (!original) {
        Debugger::LogError("there is no road template " + name);
        templateMissing_ = true;
        return;
    }

    // The car starts in the middle of the first segment.
    if (!prev) allLength -= item.length / 2;
    // The corner lies half a length towards +x and half a width towards -z of the start. For a
    // segment 12 long and 4 wide it is (15, 9, -1.9), which covers x from 3 to 15 around the car's
    // 9. The half behind the car is taken off allLength because it is not driven.
    const Vec3 position = prev ? PlaceAfter(*prev, item)
                               : Vec3(carInitPoint.x + item.length / 2, SceneY, carInitPoint.z - item.width / 2);
    CarPlane& plane = PlaneMgr::Instance().PushToArray(std::make_unique<CarPlane>(
        *this, original->Copy(Roads.Get()), position, item, prev ? &prev->PlaneObj() : nullptr));
    EventManager::Brocast(EVENT_TYPE::AddPlaneAuto, &plane);
}

// Gives the corner of the next segment. From an x segment 12 long and 4 wide with its corner at 0,
// a turn into a z segment 4 wide shifts by (-8, 0, 4): it covers x from -12 to -8, flush with the
// far end, and starts at the far side.
Vec3 DriftScene::PlaceAfter(const CarPlane& prev, PlaneObj& item) const {
    const Vec3 corner = prev.Plane()->LocalPosition();
    const float L = prev.Length(), W = prev.Width(), w = item.width;
    const bool fromZ = prev.PlaneObj().dir == PlaneObj::kAlongZ;
    if (item.cheName == winPlanePath) {
        // The finish goes straight on, centred on the road: 20 wide after a width of 4 along x, it
        // shifts by -8 in z and covers -8 to 12. The direction must be set before the CarPlane is
        // built, which scales by it.
        item.dir = prev.PlaneObj().dir;
        return corner + (fromZ ? Vec3(w / 2 - W / 2, 0, L) : Vec3(-L, 0, W / 2 - w / 2));
    }
    if (item.dir == PlaneObj::kAlongZ) return corner + (fromZ ? Vec3(0, 0, L) : Vec3(w - L, 0, W));
    return corner + (fromZ ? Vec3(-W, 0, L - w) : Vec3(-L, 0, 0));
}

// Acts on the first call and returns false afterwards. The index steps back from planeCount to the
// last segment. If the car has not loaded yet, CarLoadSuccess raises the countdown later, so
// whichever finishes last does it.
bool DriftScene::isInGameLoadOver(CarPlane* plane) {
    if (std::exchange(InGameLoadOver, true)) return false;
    --planeIndex;
    curLoadPlaneObj = plane;
    isCountDown |= _carFight && _carFight->IsCarLoad();
    return true;
}

void DriftScene::OnFrame() {
    // The race page may come a few frames after the scene; what is for it waits until it listens.
    if (EventManager::ContainsEventKey(EventConst::EVENT_BATTLEDAOJISHI)) {
        // The exchange clears each flag as it is read, so one request sends one event.
        if (std::exchange(templateMissing_, false)) EventManager::Brocast(EVENT_TYPE::ToGameUI);
        if (std::exchange(isCountDown, false)) EventManager::Brocast(EventConst::EVENT_BATTLEDAOJISHI);
    }
    if (!_carFight || !_carFight->IsCarLoad()) return;
    _carFight->Step();
    const Steering steering = ReadSteering();
    if (steering == Steering::Press) _carFight->MouseDown();
    if (steering == Steering::Release) _carFight->MouseUp();
}

void DriftScene::GameStart() {
    if (!_carFight) return;
    stateGame = Game_Start;
    _carFight->CarStartRun();
    // A finger held down through the countdown is a press made at the start.
    if (FingerIsDown()) _carFight->MouseDown();
}

int DriftScene::Progress() const {
    // The cast drops the fraction, so 99.8 shows as 99 and the finish value needs the full length.
    // Two grids of 12 leave 18 to drive, and 9 of them make 50.
    return static_cast<int>(std::min<float>(goLength * 100 / allLength, BattleDefine::kFinished));
}

void DriftScene::CarGo(float len) {
    goLength += std::abs(len);
    EventManager::Brocast(EventConst::EVENT_CARMOVEJINDU, Progress());
}

void DriftScene::SetCameraposXYZ(Vec3 offset) { _camera->SetLocalPosition(_camera->LocalPosition() + offset); }

}  // namespace game
