// A stage as a chain of straight grids, read from the tables. It runs from the origin towards -z and -x.
#pragma once

#include <string>
#include <vector>

#include "engine/node.h"
#include "race/race_rules.h"

namespace game {

// Forward runs along -z and Right along -x. Only the origin grid is Auto.
enum class E_MapGridDir : int32_t { Forward = 0, Right = 1, Auto = 2 };
enum class E_MapGridAligne : int32_t { Left = 0, Right = 1 };

struct MapRoadGrid {
    MapRoadGrid() = default;
    // Throws when the row's template is not in the tables.
    explicit MapRoadGrid(const GridBean& row);

    // Takes the template's name and standard size, which also stands for a width or length of -1.
    void SetRes(int32_t id);

    bool IsForward() const { return dir == E_MapGridDir::Forward; }
    bool IsGap() const { return name == "undefined"; }
    float scaleLength() const { return length / standLength; }
    float scaleWidth() const { return width / standWidth; }
    // Along the world's axes.
    float scaleX() const { return IsForward() ? scaleWidth() : scaleLength(); }
    float scaleZ() const { return IsForward() ? scaleLength() : scaleWidth(); }

    int32_t index = 0;  // from 1; the finish has 0
    int32_t gridId = 0;
    int32_t groupIndex = 0;
    int32_t groupId = 0;
    int32_t groupInnerIndex = 0;
    E_MapGridDir dir = E_MapGridDir::Forward;
    E_MapGridAligne aligne = E_MapGridAligne::Left;
    int32_t resId = 0;
    std::string name;
    float width = 0, height = 0, length = 0;
    float standLength = 1, standWidth = 1;
    float liftHeight = 0;
    Ref<Node> roadTrans;
    std::string RoadTexture;  // the stage's own when empty
    Vec3 position;            // the corner towards +x and +z
};

// What comes before the first grid.
struct OriginMapRoadGrid : MapRoadGrid {
    OriginMapRoadGrid() { dir = E_MapGridDir::Auto; }
};

struct FinalMapGrid : MapRoadGrid {
    explicit FinalMapGrid(const MapRoadGrid& last);
};

// The run-up that a revived car is given before `next`.
struct ResurgenceMapGrid : MapRoadGrid {
    explicit ResurgenceMapGrid(const MapRoadGrid& next);
};

struct MapInfo {
    std::string roadTexture;
    std::string finalTexture = "zhongdian";  // also the name of the finish's template
    std::vector<MapRoadGrid> mapGrids;       // the finish comes last
    Color skyColor;
};

// Throws when a row is missing or the road has no grid.
MapInfo CreateMapInfo(const RoadBean& road);

}  // namespace game
