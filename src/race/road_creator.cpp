/*
 * Lays the stage by walking its grids with a moving corner, posX and posZ: each grid shifts the
 * corner from the end of the one before, takes it as its position and gets a pooled piece there.
 * The finish is laid last, and the road's lengths are measured with it. A start reads the grids
 * from the tables, while a revive reuses the list and begins at a later group.
 */
#include "race/road_creator.h"

#include "data/data_manager.h"
#include "engine/render/renderer.h"
#include "race/camera_mgr.h"
#include "race/match_mgr.h"
#include "resources/resource_manager.h"

namespace game {
namespace {

void Paint(Node& piece, const std::string& textureName, Vec2 scale, Vec2 offset) {
    const auto texture = Common::res->GetSharedSmallIcon("common_icon_road", textureName);
    for (MeshRenderer* renderer : piece.GetAllInChildren<MeshRenderer>()) {
        Material& material = renderer->OwnMaterial();
        material.texture = texture;
        material.textureScale = scale;
        material.textureOffset = offset;
    }
}

}  // namespace

void RoadCreatorNormal::StartNew() {
    startPos = Vec3(0);
    // The total has to return to zero here, because LayFinish only ever lets it grow.
    AmountTotalLength = DefaultFinishLength = CurTotalLength = 0;
    mapInfo = {};
    runUp.reset();
    startGroup = 0;
    CreateRoad();
}

void RoadCreatorNormal::CreateRoad() {
    levelCfg = DataManager::INSTANCE.roadContainer().GetRoadBean(MatchMgr::Instance()->mapLevel);
    mapInfo = CreateMapInfo(levelCfg);
    DoCreateRoad();
}

void RoadCreatorNormal::StartRenew(int startGridIndex) {
    std::vector<MapRoadGrid>& grids = mapInfo.mapGrids;
    const int lastBeforeFinish = static_cast<int>(grids.size()) - 2;
    // The clamp keeps the finish out: its group number is above those of the stage, and starting
    // there would skip every grid. The maximum keeps a second revive from bringing back road that
    // an earlier one left out.
    startGroup = std::max(startGroup, grids[std::clamp(startGridIndex, 0, lastBeforeFinish)].groupIndex);
    runUp.reset();
    if (startGroup == 0) return DoCreateRoad();

    const auto first = std::ranges::find(grids, startGroup, &MapRoadGrid::groupIndex);
    // The run-up copies the group number of the grid it precedes, so the laying loop does not skip
    // it. Only the returned iterator may be used from here on, as the insertion can move the whole
    // list.
    const auto inserted = grids.insert(first, ResurgenceMapGrid(*first));
    DoCreateRoad();
    // Copied after the laying, which fills in its position and piece, and then erased so that
    // places in the list mean the same at the next revive.
    runUp = *inserted;
    grids.erase(inserted);
}

void RoadCreatorNormal::StartContinue() { CameraMgr::Instance()->SetSkyColor(mapInfo.skyColor, false); }

void RoadCreatorNormal::DoCreateRoad() {
    ++layCount;
    posX = posZ = 0;
    const MapRoadGrid* last = &originGrid;
    for (MapRoadGrid& grid : std::span(mapInfo.mapGrids).first(mapInfo.mapGrids.size() - 1)) {
        // Cleared before the group is tested, so a grid left out by a revive does not keep the
        // piece of an earlier laying.
        grid.roadTrans = nullptr;
        if (grid.groupIndex < startGroup) continue;
        MoveCorner(*last, grid, BattleDefine::Edit_Grid_Gap);
        grid.position = {posX, grid.height, posZ};
        // A gap gets no piece, but it has moved the corner and becomes the last grid, so the road
        // goes on beyond it.
        if (!grid.IsGap()) LayPiece(grid);
        // Worked out at every laying: the run-up of a revive need not be as wide as the stage's first grid.
        if (last == &originGrid) startPos = grid.position + Vec3(-grid.width / 2, 0, BattleDefine::OriginLength);
        last = &grid;
    }
    LayFinish(mapInfo.mapGrids.back(), *last);
}

// Going straight on, the edges at the corner stay flush unless the grid asks for the other two. A turn joins the side
// of the last grid at its far end.
void RoadCreatorNormal::MoveCorner(const MapRoadGrid& last, const MapRoadGrid& grid, float gap) {
    // The origin is known by its address and has no width to narrow from. Its direction, Auto,
    // also keeps the first grid out of both turns, so its corner stays at 0, 0.
    const float narrowing = &last == &originGrid ? 0 : last.width - grid.width;
    if (!grid.IsForward() && last.IsForward()) {
        // After a grid 8 wide and 40 long, a turn into one 6 wide moves the corner by -8 in x and
        // -34 in z; the new grid then covers the last 6 units of the old one's side.
        posX -= last.width + gap;
        posZ -= last.length - grid.width;
    } else if (!grid.IsForward()) {
        posX -= last.length + gap;
        if (grid.aligne == E_MapGridAligne::Left) posZ -= narrowing;
    } else if (last.dir == E_MapGridDir::Right) {
        posX -= last.length - grid.width;
        posZ -= last.width + gap;
    } else {
        posZ -= last.length + gap;
        if (grid.aligne == E_MapGridAligne::Right) posX -= narrowing;
    }
}

void RoadCreatorNormal::LayPiece(MapRoadGrid& grid) {
    Node& piece = gridBuffer.GetGrid(grid.name);
    // The pool looks for pieces by their item's type, so a new name does not hide them from it.
    piece.SetName(std::to_string(grid.index));  // how the car knows where it left the road
    piece.SetPosition(grid.position);
    SetGridMat(piece, grid);
    piece.SetLayerOfTree(Layers::Find(BattleDefine::kRoadLayer));
    grid.roadTrans = piece;
}

// The texture is tiled by world position, so it runs on across every joint.
void RoadCreatorNormal::SetGridMat(Node& piece, const MapRoadGrid& grid) const {
    // Both coordinates run negative and fmod keeps the sign: -30 leaves -6, which is a phase of
    // -0.5. The corner must already be that of this grid.
    const auto phase = [](float position) { return std::fmod(position, Grid_Texture_Width) / Grid_Texture_Width; };
    piece.SetLocalScale({grid.scaleZ(), 1, grid.scaleX()});
    Paint(piece, grid.RoadTexture.empty() ? mapInfo.roadTexture : grid.RoadTexture, {grid.scaleZ(), grid.scaleX()},
          {phase(-posZ), phase(posX) - grid.scaleX()});
}

void RoadCreatorNormal::LayFinish(MapRoadGrid& finish, const MapRoadGrid& last) {
    Node& piece = gridBuffer.GetGrid(mapInfo.finalTexture);
    piece.GetOrAdd<RoadFinishItem>();

    // Half the width turns a corner into the middle of the road. For a single forward grid 8 wide
    // and 100 long, the start measures 4 + 14 = 18, so the way is 100 + 4 - 18 = 86.
    CurTotalLength = RunLength(last.position) + last.length + last.width * 0.5f - RunLength(startPos);
    // The first laying sets the whole length. If that was 900 and a revive lays 600, the part left
    // out is 300; the maximum keeps this from falling below zero.
    AmountTotalLength = std::max(CurTotalLength, AmountTotalLength);
    DefaultFinishLength = AmountTotalLength - CurTotalLength;

    SetEndGrid(piece, finish, last, BattleDefine::Edit_Grid_Gap);
    finish.roadTrans = piece;
}

void RoadCreatorNormal::SetEndGrid(Node& road, MapRoadGrid& grid, const MapRoadGrid& lastGrid, float gridGap) {
    Paint(road, mapInfo.finalTexture, {grid.scaleX(), grid.scaleZ()}, Vec2(0));
    road.SetLocalScale({grid.scaleX(), 1, grid.scaleZ()});
    lastGrid_Dir = lastGrid.dir;

    // Centres the finish on the road. Behind a grid 8 wide, a finish of 20 gives -6, so it juts
    // out 6 on either side.
    const float along = lastGrid.length + gridGap, across = (lastGrid.width - grid.length) / 2;
    posZ -= lastGrid.IsForward() ? along : across;
    posX -= lastGrid.IsForward() ? across : along;
    grid.position = {posX, lastGrid.liftHeight, posZ};
    road.SetPosition(grid.position);
}

}  // namespace game
