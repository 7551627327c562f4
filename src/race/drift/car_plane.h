// The road of the drift-scene race: flat segments that run towards -x or +z, and the list that finds the car on them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/node.h"

namespace game {

class DriftScene;

struct PlaneObj {
    static constexpr int kAlongX = 0, kAlongZ = 1;

    float length = 0, width = 0;
    float lengthModel = 1, widthModel = 1;  // of the template
    int dir = kAlongX;
    std::string cheName;   // the template
    float liftHeight = 0;  // the rise of a ramp, in ten-thousandths
    // The texture's scale and offset, and the offset that the next segment goes on from.
    float tilingOffsetX = 0, tilingOffsetY = 0;
    float tilingOffsetZ = 0, tilingOffsetW = 0;
    float tilingOffsetZ_Plus = 0, tilingOffsetW_Plus = 0;
    bool isActive = false;  // false for a gap
};

// A segment. Its position is its corner towards +x and -z.
class CarPlane {
public:
    // Puts the copy of the template in place. `headPlaneObj` is the segment before it, if any.
    CarPlane(const DriftScene& fightPlane, Node& copy, Vec3 position, game::PlaneObj& planeObj,
             const game::PlaneObj* headPlaneObj);

    // The name in the combined template of the segment that the tables call so.
    static std::string TemplateName(const std::string& cheName);

    const Ref<Node>& Plane() const { return planeSprite3D; }
    const game::PlaneObj& PlaneObj() const { return planeObj; }
    const std::string& Name() const { return name; }
    int SelfIndex() const { return selfIndex; }
    bool IsWinPlane() const;
    float Width() const { return planeObj.width; }
    float Length() const { return planeObj.length; }
    float LengthModel() const { return planeObj.lengthModel; }
    float WidthModel() const { return planeObj.widthModel; }

    // Whether the car has climbed this ramp.
    bool CanFly(Vec3 carpos) const;
    bool ContainsBox(Vec3 carpos) const;
    bool ContainsBoxHead(Vec3 carpos) const;
    void DeletePlane();

    static inline int planeIndex = 0;  // numbers the segments

private:
    void ContinueTiling(const game::PlaneObj* head);

    const DriftScene& fightPlane;
    Ref<Node> planeSprite3D;
    game::PlaneObj& planeObj;
    std::string name;
    int selfIndex;
};

class PlaneMgr : public Singleton<PlaneMgr> {
public:
    CarPlane& PushToArray(std::unique_ptr<CarPlane> plane) { return *planes.emplace_back(std::move(plane)); }

    // Among the five, and the two, solid segments from that index on; null when there is none.
    CarPlane* HasPlaneContainsCar(Vec3 carpos, int fromIndex) const;
    CarPlane* HasPlaneContainsCarHead(Vec3 carpos, int fromIndex) const;

    void DestoryPlanes();
    void Clear() { planes.clear(); }

    std::vector<std::unique_ptr<CarPlane>> planes;

private:
    CarPlane* Search(bool (CarPlane::*contains)(Vec3) const, Vec3 carpos, int fromIndex, int count) const;
};

struct L_Util {
    // From the tables, or the finish for "zd". Throws when a row is missing.
    static PlaneObj GetPlaneObj(std::string_view gridId, bool isAddBuild = false);

    static void SetTransformX(Node& node, float value) { SetCoordinate(node, 0, value); }
    static void SetTransformY(Node& node, float value) { SetCoordinate(node, 1, value); }
    static void SetTransformZ(Node& node, float value) { SetCoordinate(node, 2, value); }
    static bool IsStartWith(std::string_view name, std::string_view startWith) { return name.starts_with(startWith); }
    static int RandomBetween(int x1, int x2, bool containsX2);

    // A table's ten-thousandths as a number with two decimals.
    static float FromTenThousandths(float value);

private:
    static void SetCoordinate(Node& node, int axis, float value);
};

}  // namespace game
