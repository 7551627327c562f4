// Lays a stage's road from pooled pieces: at the start, and again from the place of a crash after a revive.
#pragma once

#include "race/road_item_buffer.h"
#include "race/road_map.h"

namespace game {

class RoadCreatorBase {
public:
    static constexpr float Grid_Texture_Width = 12;

    explicit RoadCreatorBase(RoadItemBuffer& buffer) : gridBuffer(buffer) {}
    virtual ~RoadCreatorBase() = default;

    // Throws when the stage's rows or templates are missing.
    virtual void StartNew() = 0;
    // From the group of the grid at this place in the list, or from where the road already starts if that is later.
    virtual void StartRenew(int startGridIndex) = 0;
    virtual void Stop() = 0;
    virtual void StartContinue() = 0;

    // The road leads away from the origin along the axes, so this measures the way driven.
    static float RunLength(Vec3 position) { return std::abs(position.x) + std::abs(position.z); }

    MapInfo mapInfo;
    Vec3 startPos;
    E_MapGridDir lastGrid_Dir = E_MapGridDir::Forward;
    float CurTotalLength = 0;       // of the road as it now lies
    float AmountTotalLength = 0;    // of the whole stage
    float DefaultFinishLength = 0;  // of the part that a revive has left out
    int layCount = 0;               // how often it has been laid: a new count is a new road
    // Laid after a revive before the first group laid, and no longer in the list.
    std::optional<MapRoadGrid> runUp;

protected:
    virtual void CreateRoad() = 0;
    virtual void DoCreateRoad() = 0;
    virtual void SetEndGrid(Node& road, MapRoadGrid& grid, const MapRoadGrid& lastGrid, float gridGap) = 0;

    OriginMapRoadGrid originGrid;
    int32_t startGroup = 0;
    float posZ = 0, posX = 0;  // the corner of the grid laid last
    RoadItemBuffer& gridBuffer;
};

class RoadCreatorNormal : public RoadCreatorBase {
public:
    using RoadCreatorBase::RoadCreatorBase;

    void StartNew() override;
    void StartRenew(int startGridIndex) override;
    void Stop() override { gridBuffer.FreeAll(); }
    void StartContinue() override;

private:
    void CreateRoad() override;
    void DoCreateRoad() override;
    void SetEndGrid(Node& road, MapRoadGrid& grid, const MapRoadGrid& lastGrid, float gridGap) override;

    void MoveCorner(const MapRoadGrid& last, const MapRoadGrid& grid, float gap);
    void LayPiece(MapRoadGrid& grid);
    void LayFinish(MapRoadGrid& finish, const MapRoadGrid& last);
    void SetGridMat(Node& piece, const MapRoadGrid& grid) const;

    RoadBean levelCfg;
};

}  // namespace game
