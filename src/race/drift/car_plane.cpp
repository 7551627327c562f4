/*
 * Builds the road's segments from template copies, finds the segment under the car, and turns
 * table rows into the data both need. Each segment keeps a reference to its PlaneObj and writes
 * its tiling and active flag back into it. The next segment reads that tiling through
 * headPlaneObj, so segments must be built in road order. PlaneMgr keeps them in the same order and
 * searches a short window forward from a given index.
 */
#include "race/drift/car_plane.h"

#include "base/text.h"
#include "data/data_manager.h"
#include "engine/physics/physics.h"
#include "engine/random.h"
#include "engine/render/renderer.h"
#include "race/drift/drift_scene.h"
#include "resources/resource_manager.h"

namespace game {
namespace {

constexpr std::string_view kGapName = "undefined";

// The sign is kept: 2.75 gives 0.75 but -2.75 gives -0.75. That is why callers take std::abs where
// the result must not be negative.
float Fraction(float value) { return std::fmod(value, 1.0f); }

}  // namespace

// A gap borrows the template "02", so it still has a node with a position, from which the segment
// after it can be placed.
std::string CarPlane::TemplateName(const std::string& cheName) {
    return cheName == kGapName ? "02" : cheName == DriftScene::winPlanePath ? "01" : cheName;
}

// The name and the index agree because `name` is declared before `selfIndex`, so it reads
// planeIndex before the increment. With planeIndex at 3 and the template "02", the name is "3_02"
// and the index 3.
CarPlane::CarPlane(const DriftScene& fightPlane, Node& copy, Vec3 position, game::PlaneObj& planeObj,
                   const game::PlaneObj* headPlaneObj)
    : fightPlane(fightPlane),
      planeSprite3D(copy),
      planeObj(planeObj),
      name(fmt::format("{}_{}", planeIndex, planeObj.cheName)),
      selfIndex(planeIndex++) {
    // The model is stretched to the table's size: the finish, 20 long on a model of 12, gets a
    // scale of about 1.67. A road along z has its length on the local z axis, so the two scales
    // change places.
    const float alongScale = Length() / LengthModel(), acrossScale = Width() / WidthModel();
    const Vec3 angles = copy.LocalEulerAngles();
    copy.SetName(name);
    copy.SetLocalPosition(position);
    copy.SetLocalScale(planeObj.dir == PlaneObj::kAlongX ? Vec3(alongScale, 1, acrossScale)
                                                         : Vec3(acrossScale, 1, alongScale));
    copy.SetLocalEulerAngles({angles.x, -180, angles.z});

    Node& slab = copy.Child(0);
    Material& material = Ref(slab.Get<MeshRenderer>())->OwnMaterial();
    const std::string texture = IsWinPlane() ? "zhongdian" : std::to_string(fightPlane.RoadCfg().sceneColor);
    material.texture = Common::res->GetSharedSmallIcon("common_icon_road", texture);
    if (!IsWinPlane()) {
        // This fills the tiling fields that the next lines read. The first segment leaves the
        // material's offset as it is. The finish skips the step, and as the last segment it has
        // nobody to hand an offset on to.
        ContinueTiling(headPlaneObj);
        material.textureScale = {planeObj.tilingOffsetX, planeObj.tilingOffsetY};
        if (headPlaneObj) material.textureOffset = {planeObj.tilingOffsetZ, planeObj.tilingOffsetW};
    }

    // Search skips inactive segments, so over a gap the car finds no road there, although the gap
    // keeps its place and length.
    planeObj.isActive = planeObj.cheName != kGapName;
    copy.SetActive(planeObj.isActive);
    if (planeObj.isActive) slab.GetOrAdd<MeshCollider>();
}

// Works out this segment's texture scale and offset, and leaves in the _Plus fields where the next
// one goes on. On a straight along x, a first segment of length 30 on a model of 12 has a scale of
// 2.5 and hands on 0.5. An equal one after it starts at 0.5 and hands on the fraction of 3.0,
// which is 0.
void CarPlane::ContinueTiling(const game::PlaneObj* head) {
    const bool alongX = planeObj.dir == PlaneObj::kAlongX;
    const Vec2 stretch(Length() / LengthModel(), Width() / WidthModel());
    const Vec2 scale = alongX || !head ? stretch : Vec2(stretch.y, stretch.x);

    Vec2 offset, handedOn;
    if (!head) {
        handedOn = {std::abs(Fraction(scale.x)), 0};
    } else if (alongX) {
        offset = {head->tilingOffsetZ_Plus, head->dir == planeObj.dir ? head->tilingOffsetW : -head->tilingOffsetW};
        handedOn = {Fraction(std::abs(offset.x + scale.x)), std::abs(offset.y)};
    } else if (head->dir == planeObj.dir) {
        offset = {head->tilingOffsetZ, Fraction(head->tilingOffsetW_Plus + scale.y)};
        handedOn = {Fraction(std::abs(offset.x + scale.x)), Fraction(std::abs(scale.y - offset.y))};
    } else {
        // At a turn from x to z, the width's scale is taken off the offset handed on. With 0.5
        // handed on and a width scale of 1, this segment starts at -0.5.
        offset = {head->tilingOffsetZ_Plus - scale.x, Fraction(-(head->tilingOffsetW_Plus + scale.y))};
        handedOn = {Fraction(head->tilingOffsetZ_Plus), Fraction(std::abs(offset.y))};
    }

    planeObj.tilingOffsetX = scale.x, planeObj.tilingOffsetY = scale.y;
    planeObj.tilingOffsetZ = offset.x, planeObj.tilingOffsetW = offset.y;
    planeObj.tilingOffsetZ_Plus = handedOn.x, planeObj.tilingOffsetW_Plus = handedOn.y;
}

bool CarPlane::IsWinPlane() const { return planeObj.cheName == DriftScene::winPlanePath; }

// A lift of 0 marks a segment that is no ramp. A lift of 15000 is 1.5, so with the road at 9 the
// car flies from a height of 10.5.
bool CarPlane::CanFly(Vec3 carpos) const {
    return planeObj.liftHeight != 0 && carpos.y >= L_Util::FromTenThousandths(planeObj.liftHeight) + DriftScene::SceneY;
}

// The segment reaches from its corner towards -x and +z. With the corner at 0, a length of 12 and
// a width of 4 along x, it covers x from -12 to 0 and z from 0 to 4. Along z, the nose may also be
// up to 1 past the end. The car's heading is read here, so the scene must already have its car.
bool CarPlane::ContainsBox(Vec3 carpos) const {
    if (!planeSprite3D) return false;
    const float a = planeSprite3D->LocalPosition().x, b = planeSprite3D->LocalPosition().z;
    const float nose = carpos.z + (fightPlane.Car()->GetEulerY() == 0 ? 0.05f : 0.1f);
    if (carpos.x > a) return false;
    if (planeObj.dir == PlaneObj::kAlongX) return carpos.x >= a - Length() && carpos.z >= b && nose <= b + Width();
    return carpos.x >= a - Width() && ((nose >= b && nose <= b + Length()) || std::abs(nose - (b + Length())) <= 1);
}

bool CarPlane::ContainsBoxHead(Vec3 carpos) const {
    if (!planeSprite3D) return false;
    const float a = planeSprite3D->LocalPosition().x, b = planeSprite3D->LocalPosition().z;
    const float x = carpos.x, z = carpos.z;
    if (planeObj.dir == PlaneObj::kAlongX)
        return (x >= a || x - 0.2f >= a - Length()) && z + 0.1f <= b && z - 0.1f >= b - Width();
    return (z <= b || z + 0.2f >= b + Length()) && x + 0.1f <= a && x - 0.1f >= a - Width();
}

void CarPlane::DeletePlane() {
    if (planeSprite3D) planeSprite3D->Destroy();
}

// The window counts indices, and a gap uses one up: from 4 with a count of 5 it looks at 4 to 8.
// The first match wins where segments overlap. The end of the list is checked but not the start,
// so fromIndex must not be negative. The list owns the result, which lasts until Clear.
CarPlane* PlaneMgr::Search(bool (CarPlane::*contains)(Vec3) const, Vec3 carpos, int fromIndex, int count) const {
    for (int i = fromIndex; i < fromIndex + count && i < std::ssize(planes); ++i) {
        if (planes[i]->PlaneObj().isActive && (*planes[i].*contains)(carpos)) return planes[i].get();
    }
    return nullptr;
}

CarPlane* PlaneMgr::HasPlaneContainsCar(Vec3 carpos, int fromIndex) const {
    return Search(&CarPlane::ContainsBox, carpos, fromIndex, 5);
}

CarPlane* PlaneMgr::HasPlaneContainsCarHead(Vec3 carpos, int fromIndex) const {
    return Search(&CarPlane::ContainsBoxHead, carpos, fromIndex, 2);
}

// Destroys the nodes but keeps the CarPlane objects until Clear. Numbering restarts at 0, so that
// the indices of the next road match their places in the list again.
void PlaneMgr::DestoryPlanes() {
    for (const auto& plane : planes) plane->DeletePlane();
    CarPlane::planeIndex = 0;
}

// The braces fill PlaneObj by position, so the order must follow its declaration. The finish has
// no table row, and its direction here is provisional: PlaceAfter gives it that of the segment
// before.
PlaneObj L_Util::GetPlaneObj(std::string_view gridId, bool) {
    if (gridId == DriftScene::winPlanePath) {
        return {DriftScene::winPlaneLength, DriftScene::winPlaneWidth, 12, 12, PlaneObj::kAlongX, std::string(gridId)};
    }
    const GridBean& grid = DataManager::INSTANCE.gridContainer().Get(text::Parse<int32_t>(gridId));
    const GridresBean& model = DataManager::INSTANCE.gridresContainer().Get(grid.resId);
    // Braces refuse an implicit conversion from int32_t to float, hence the explicit cast.
    const auto real = [](int32_t column) { return static_cast<float>(column); };
    return {real(grid.length), real(grid.width), real(model.length),   real(model.width),
            grid.dir,          model.name,       real(grid.liftHeight)};
}

int L_Util::RandomBetween(int x1, int x2, bool containsX2) { return Random::Range(x1, x2 + containsX2); }

// The first division leaves hundredths, which are rounded before the second: 12345 becomes 123.45,
// then 123, then 1.23.
float L_Util::FromTenThousandths(float value) { return static_cast<float>(std::round(value / 100.0) / 100); }

void L_Util::SetCoordinate(Node& node, int axis, float value) {
    Vec3 position = node.LocalPosition();
    position[axis] = value;
    node.SetLocalPosition(position);
}

}  // namespace game
