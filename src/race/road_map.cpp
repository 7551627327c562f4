/*
 * Builds a stage's list of grids by following ids through the tables: the road names groups, a
 * group names grids, and a grid names the template that gives its standard size. The finish is
 * then derived from the last grid. The run-up for a revive is derived in the same way from the
 * grid it leads to.
 */
#include "race/road_map.h"

#include <fmt/core.h>

#include "data/data_manager.h"

namespace game {
namespace {

constexpr int32_t kFinishRes = 0, kResurgenceRes = 1;
constexpr int32_t kFinishGroup = 10000;
constexpr float kStandardSize = -1;

}  // namespace

MapRoadGrid::MapRoadGrid(const GridBean& row)
    : gridId(row.id),
      dir(static_cast<E_MapGridDir>(row.dir)),
      aligne(static_cast<E_MapGridAligne>(row.align)),
      width(static_cast<float>(row.width)),
      height(row.height == -1 ? 0 : static_cast<float>(row.height)),
      length(static_cast<float>(row.length)),
      liftHeight(BeanEx::GetLiftHeight(row)) {
    // Comes after the row's width and length are in place, since it replaces those that are -1
    // with the template's.
    SetRes(row.resId);
}

void MapRoadGrid::SetRes(int32_t id) {
    const GridresBean& res = DataManager::INSTANCE.gridresContainer().GetGridresBean(id);
    resId = id;
    name = res.name;
    standLength = static_cast<float>(res.length);
    standWidth = static_cast<float>(res.width);
    if (length == kStandardSize) length = standLength;
    if (width == kStandardSize) width = standWidth;
}

FinalMapGrid::FinalMapGrid(const MapRoadGrid& last) {
    // Far above the group numbers counted up from 0 in CreateMapInfo, so the finish belongs to no
    // group of the stage.
    groupIndex = kFinishGroup;
    dir = last.dir;
    width = length = BattleDefine::FinalGridMinWidth;
    SetRes(kFinishRes);
}

ResurgenceMapGrid::ResurgenceMapGrid(const MapRoadGrid& next) : MapRoadGrid(next) {
    // Shares its number with the grid before: ahead of grid 9 it is 8. Group, height and alignment
    // stay those of the copied grid.
    index = next.index - 1;
    groupInnerIndex = -1;
    dir = E_MapGridDir::Forward;
    // Before a turn the car gets more room.
    width = next.IsForward() ? next.width : std::max(8.0f, next.width);
    length = next.IsForward() ? 36 : 72;
    SetRes(kResurgenceRes);
}

MapInfo CreateMapInfo(const RoadBean& road) {
    DataManager& tables = DataManager::INSTANCE;
    MapInfo info;
    int32_t groupIndex = 0;
    for (const int32_t groupId : BeanEx::GetBlocks(road)) {
        int32_t innerIndex = 0;
        for (const int32_t gridId : BeanEx::GetBlocks(tables.gridgroupContainer().GetGridgroupBean(groupId))) {
            MapRoadGrid& grid = info.mapGrids.emplace_back(tables.gridContainer().GetGridBean(gridId));
            // Taken after the grid was added, so the first one gets 1 and its place in the list is
            // one less.
            grid.index = static_cast<int32_t>(info.mapGrids.size());
            grid.groupIndex = groupIndex;
            grid.groupId = groupId;
            grid.groupInnerIndex = innerIndex++;
        }
        ++groupIndex;
    }
    // Must come before the finish is made, which needs a last grid. It also assures the road code
    // of at least two entries.
    if (info.mapGrids.empty()) throw std::runtime_error(fmt::format("road {} has no grid", road.id));
    info.mapGrids.push_back(FinalMapGrid(info.mapGrids.back()));

    const ScenecolorBean& colors = tables.scenecolorContainer().GetScenecolorBean(road.sceneColor);
    info.roadTexture = colors.texture;
    info.skyColor = {colors.r / 255.0f, colors.g / 255.0f, colors.b / 255.0f, 0};
    return info;
}

}  // namespace game
