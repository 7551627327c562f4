// The second race driver (--race-driver drift). It lays the stage as flat segments and runs a car without physics.
// Its node holds "Point", "_Player", "Camera", "CarOwner" and "Roads".
#pragma once

#include "data/tables/race_rows.h"
#include "race/drift/car_fight.h"
#include "race/drift/car_plane.h"

namespace game {

class DriftScene : public Component {
public:
    enum State { Game_None, Game_Start, Game_Victory, Game_Lose };

    static constexpr int SceneY = 9;  // the height of the road
    static constexpr std::string_view winPlanePath = "zd";
    static constexpr float winPlaneWidth = 20, winPlaneLength = 20;
    static inline const Vec3 carInitPoint{9, 0, 0.1f};

    int DriftLevel() const { return driftLevel; }
    const StageBean& StageCfg() const { return stageCfg; }
    const RoadBean& RoadCfg() const { return roadCfg; }
    State GameState() const { return stateGame; }
    void SetGameState(State state) { stateGame = state; }
    bool IsGameOver() const { return stateGame == Game_Victory || stateGame == Game_Lose; }
    // Null until the road is laid.
    CarFight* Car() const { return _carFight.get(); }
    // In percent.
    int Progress() const;

    void SetCameraposXYZ(Vec3 offset);
    void AddPlaneDynamic() { AddPlane(curLoadPlaneObj); }

    // The listeners. Each segment, once built, asks for the next with itself as the argument.
    void AddPlaneAuto(CarPlane* plane);
    void AddPlane(CarPlane* prev);
    void CarLoadSuccess() { isCountDown |= InGameLoadOver; }
    void GameStart();
    void CarGo(float len);
    void ToGameUI() {}
    void Restart() { isCountDown = true; }

    Ref<Node> carPlayer;  // the point that runs along the ideal path
    Ref<Node> CarOwner;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

    void ReadRoad();
    Vec3 PlaceAfter(const CarPlane& prev, PlaneObj& item) const;
    bool isInGameLoadOver(CarPlane* plane);

    State stateGame = Game_None;
    int driftLevel = 1;
    StageBean stageCfg;
    RoadBean roadCfg;
    std::vector<std::string> planePaths;
    std::vector<PlaneObj> planeObjs;
    int planeIndex = -1;
    int planeCount = 0, InGameLoadCount = 7;
    bool InGameLoadOver = false;
    bool isCountDown = false;
    bool templateMissing_ = false;
    CarPlane* curLoadPlaneObj = nullptr;  // the segments last as long as this scene
    float allLength = 0, goLength = 0;
    Ref<Node> _camera, Roads;
    std::unique_ptr<CarFight> _carFight;
};

}  // namespace game
