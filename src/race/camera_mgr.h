// The race camera: it keeps the car at a fixed offset, and swings down beside it at the finish.
#pragma once

#include "core/component_singleton.h"
#include "engine/render/camera.h"
#include "race/car_player_ctrl.h"
#include "tween/tween.h"

namespace game {

class CameraMgr : public ComponentSingleton<CameraMgr> {
public:
    // Starts following, for each new car.
    void ChangeRunState();
    // At once, or over three seconds.
    void SetSkyColor(Color tarColor, bool isTween);
    // Where it follows the car from while it runs, and which way it looks then.
    Vec3 RunOffset() const { return Run_Pos_Offset; }
    static Quat RunRotation() { return FromEuler(Run_Rotation); }
    // It has left that offset for the swing down at the finish.
    bool IsSwingingDown() const { return isVictoryStart; }

    Ref<CarPlayerCtrl> m_TargetCar;

private:
    static inline const Vec3 Run_Rotation{42, -135, 0}, Finish_Rotation{8, 162, 0};
    static inline const Vec3 UI_Pos_Offset{-3.77f, 2.3f, 4.7f}, UI_Rotation{40, 48, 0};

    void OnCreate() override;
    void OnAfterFrame() override;
    void ChangeUIState();
    void SetRunOffset();
    void SetRunPos();
    void PlayFinishTween();
    void ShowSky(Vec4 color);

    float PIAngle = 180;                    // degrees in pi radians
    Vec3 Run_Pos_Offset{6.4f, 20, -3.24f};  // x and z are worked out from the height
    Vec3 m_runPos;                          // the offset in use
    Vec3 vTransPosCache;
    Ref<Node> m_CameraObj;
    Ref<Camera> m_MainCamera;
    bool isVictoryStart = false;
    Vec4 m_curSkyColor{0};
    Tween skyColorTween, tweenAngles, tweenRunPos;
};

}  // namespace game
