// The race's constants, events and steering, the units of its tables, and the rules for speed and revives.
#pragma once

#include <string_view>
#include <vector>

#include "data/tables/economy_rows.h"
#include "data/tables/race_rows.h"
#include "prelude.h"

namespace game {

struct BattleDefine {
    static constexpr float OriginLength = -14;  // z of the start position
    static constexpr float FinalGridMinWidth = 20;
    static constexpr int Edit_Grid_Gap = 0;

    static constexpr int kDeadlyLayer = 2, kFinishLayer = 20;
    static constexpr const char* kRoadLayer = "Road";
    // A crash never looks like a finish, however near it came.
    static constexpr int kFinished = 100, kMostProgressOfACrash = 96;
};

// Only the end of the race is raised by both race drivers.
enum class EVENT_TYPE {
    EVENT_NONE = 0,
    CarLoad = 1001,
    AddPlane = 1002,
    AddPlaneAuto = 1003,
    Restart = 1004,
    ToGameUI = 1005,
    CarGo = 1006,
    ToGameOverUI = 1005,
};

// What the finger does in this frame. A cancelled touch is no release.
enum class Steering { None, Press, Release };
Steering ReadSteering();
// Whether the finger is down now, however long it has been.
bool FingerIsDown();

// The tables hold whole numbers; these give them in the race's units.
struct BeanEx {
    static float GetSpeedMax(const RoadBean& road) { return Scaled(road.speedMax, 0.0001f); }
    static float GetControl(const CarBean& car) { return Scaled(car.controlPercentage, 0.0001f); }
    static float GetAccSpeed(const CarBean& car) { return Scaled(car.accSpeed, 0.001f); }
    static float GetAddSpeed(const CarBean& car) { return Scaled(car.addSpeed, 0.0001f); }
    static float GetTurnFwdDuration(const CarBean& car) { return Scaled(car.turnFwdDuration, 0.0001f); }
    static float GetMapScale(const CarBean& car) { return Scaled(car.mapscale, 0.0001f); }
    static float GetFlyTime(const CarBean& car) { return Scaled(car.flytime, 0.001f); }
    static float GetLiftHeight(const GridBean& grid) { return Scaled(grid.liftHeight, 0.0001f); }

    // The ids in a row's block cells, in column order.
    static std::vector<int32_t> GetBlocks(const RoadBean& road);
    static std::vector<int32_t> GetBlocks(const GridgroupBean& group);
    // Skips a cell that holds no integer.
    static void ParseBlock(std::string_view cell, std::vector<int32_t>& blocks);

private:
    static float Scaled(int32_t column, float factor) { return static_cast<float>(column) * factor; }
};

class MapNormalSpeed {
public:
    float GetSpeed(int mapLevel) const;
    // Hears how each run ended. A stage is as fast after a loss as after a win.
    void SetSpeed(bool /*isSuccess*/, int /*mapLevel*/) {}
};

struct RaceNormalReiviveData {
    int32_t minMapLevel = 0;
    int32_t maxMapLevel = 0;
    int32_t rate = 0;  // the least progress, in percent

    // From "15,75,40;76,3000,35". A malformed rule is logged and skipped.
    static std::vector<RaceNormalReiviveData> Parse(std::string_view rules);
    // The first rule that holds the level decides.
    static bool Allows(const std::vector<RaceNormalReiviveData>& rules, int mapLevel, int progress);
};

}  // namespace game
