// The car of the drift-scene race. A point runs along straight lines and quarter circles, a fixed step each frame, and
// the body follows it over the road. A press turns from -x ("up") to +z ("down"), and a release turns back.
#pragma once

#include <optional>

#include "engine/node.h"
#include "prelude.h"

namespace platform {
class ParticleSystem;
}

namespace game {

class CarPlane;
class DriftScene;

enum class CarStates {
    State_None,
    State_Down_Run,
    State_Down_Drift,
    State_Up_Run,
    State_Up_Drift,
    State_Fly,
    State_Drop,
    State_Over,  // on the finish, spinning to a stop
};

// How a car moves on a road of some speed.
struct DriftMotion {
    // Without a row of its own a car drifts on the base radius. Throws for a road too slow to turn on.
    DriftMotion(int32_t speedMax, bool hasCarRow);

    static constexpr float radiosBase = 5;

    float radios;                // of a drift
    float speed;                 // in a frame
    float driftFrameAngle;       // degrees in a frame
    int notContainsCarFrameMax;  // frames off the road before the car drops
};

class CarFight : public Tracked {
public:
    CarFight(int carLevel, DriftScene& fplane, Vec3 pos);

    bool IsCarLoad() const { return isCarLoad; }
    CarStates CarState() const { return stateCar; }
    const DriftMotion& Motion() const { return motion_; }
    const Ref<Node>& Body() const { return box; }
    float GetEulerY() const { return box->LocalEulerAngles().y; }

    void Restart();
    void CarStartRun();
    void MouseDown();
    void MouseUp();
    void Step();

private:
    static constexpr float minAngle = 0, maxAngle = -90;
    static constexpr float kDownHeading = 360 - minAngle, kUpHeading = 360 + maxAngle;

    void OnModelLoaded(Node* model);
    void LoadEffects();
    bool TakesInput() const;

    void Run(Vec3 way);
    void Drift(float heading, CarStates then);
    void Spin();
    void Drop();
    void Fly();
    void Win();
    void Lose();

    void MovePlayerTo(Vec3 position);
    void SetBoxPos();
    void SetBoxRotation();
    // The first sets the body's angles that are given as non-zero, the second clears those given as zero.
    void SetBoxEuler(float x, float y, float z);
    void SetBoxEulerZero(float x, float y, float z);
    std::optional<Vec3> GroundUnderPlayer() const;
    int SearchStart() const;
    void ShowTrail();
    void SetSmoking(bool smoking);

    DriftScene& fightPlane;  // owns this car
    const Vec3 initPos;
    const DriftMotion motion_;
    Ref<Node> box, _player;
    Ref<Node> carWu, carLine;  // the smoke and the trail
    Ref<ParticleSystem> wuParticle;
    bool isCarLoad = false;

    CarStates stateCar = CarStates::State_None;
    CarStates stateFlyCache = CarStates::State_None;
    const CarPlane* planeCollider = nullptr;  // where the car was last found
    int notContainsCarFrame = 0;
    int winPlaneDir = 0;

    Vec3 startPoint;                        // the centre of the drift
    float rotatePlayer = 0, rotateCar = 0;  // the path's heading, and the body's, which swings out ahead of it
    Vec3 playermove_offset;
    std::optional<Vec3> carCachePos;
    float dropSpeed = 0, flySpeed = 0;
};

}  // namespace game
