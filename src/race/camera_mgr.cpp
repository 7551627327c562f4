/*
 * Moves the main camera between a fixed view for the menus, a constant offset from the car in the
 * race, and a low view at the finish. OnCreate works out the run offset once, ChangeRunState
 * copies it to m_runPos, and OnAfterFrame puts the camera at the car plus m_runPos while the match
 * plays. The finish tween changes m_runPos and not the camera's position, so one piece of code
 * does the placing throughout.
 */
#include "race/camera_mgr.h"

#include "engine/scenes.h"
#include "race/match_mgr.h"

namespace game {

void CameraMgr::OnCreate() {
    ComponentSingleton::OnCreate();
    // A second instance must not take hold of the camera.
    if (Instance() != this) return;
    m_CameraObj = Scenes::FindWithTag("MainCamera");
    m_MainCamera = m_CameraObj->Get<Camera>();
    ChangeUIState();
    SetRunOffset();
}

void CameraMgr::ChangeUIState() {
    m_CameraObj->SetLocalPosition(UI_Pos_Offset);
    m_CameraObj->SetLocalEulerAngles(UI_Rotation);
}

// From its height, the camera looks at a point a little ahead of the car.
void CameraMgr::SetRunOffset() {
    constexpr float kLookAhead = 4;
    const float pitch = Run_Rotation.x / PIAngle * kPi, yaw = Run_Rotation.y / PIAngle * kPi, height = Run_Pos_Offset.y;
    // At height 20 and a pitch of 42 degrees the view meets the ground 20 / tan 42 = 22.2 ahead of
    // the camera, which therefore stands at 4 - 22.2 = -18.2 along its heading. With a yaw of -135
    // degrees, x and z both come to about 12.9.
    const float along = kLookAhead - height / std::tan(pitch);
    Run_Pos_Offset = {along * std::sin(yaw), height, along * std::cos(yaw)};
}

void CameraMgr::ChangeRunState() {
    m_runPos = Run_Pos_Offset;
    isVictoryStart = false;
    SetRunPos();
    m_CameraObj->SetLocalEulerAngles(Run_Rotation);
}

void CameraMgr::SetRunPos() {
    // While the scene goes, its camera may go before the car does.
    if (!m_TargetCar || !m_CameraObj) return;
    vTransPosCache = m_TargetCar->position();
    vTransPosCache.y = std::max(vTransPosCache.y, 0.0f);  // a falling car is watched, not followed
    m_CameraObj->SetPosition(vTransPosCache + m_runPos);
}

void CameraMgr::OnAfterFrame() {
    if (MatchMgr::Instance()->IsPlaying) SetRunPos();
    if (m_TargetCar && m_TargetCar->m_eState == CarState::Finish) PlayFinishTween();
}

void CameraMgr::PlayFinishTween() {
    constexpr float kSeconds = 1.4f;
    // OnAfterFrame calls this on every frame of the Finish state. Only the first call starts the
    // tweens, until ChangeRunState clears the flag.
    if (std::exchange(isVictoryStart, true)) return;
    tweenAngles.Stop();
    tweenRunPos.Stop();
    tweenAngles = Tween::To<Vec3>(
        *this, [this] { return m_CameraObj->EulerAngles(); },
        [this](Vec3 angles) { m_CameraObj->SetEulerAngles(angles); }, Finish_Rotation, kSeconds);
    tweenRunPos = Tween::To<Vec3>(
        *this, [this] { return m_runPos; }, [this](Vec3 offset) { m_runPos = offset; },
        {m_runPos.x - 17, 2.8f, m_runPos.z - 0.3f}, kSeconds);
    tweenAngles.SetEase(Ease::OutQuad);
    tweenRunPos.SetEase(Ease::OutQuad);
}

void CameraMgr::SetSkyColor(Color tarColor, bool isTween) {
    const Vec4 target(tarColor.r, tarColor.g, tarColor.b, tarColor.a);
    if (!isTween) return ShowSky(target);
    // The new fade begins at the colour now shown, so replacing one halfway makes no jump.
    skyColorTween.Stop();
    skyColorTween = Tween::To<Vec4>(
        *this, [this] { return m_curSkyColor; }, [this](Vec4 color) { ShowSky(color); }, target, 3);
}

void CameraMgr::ShowSky(Vec4 color) {
    m_curSkyColor = color;
    m_MainCamera->backgroundColor = {color.r, color.g, color.b, color.a};
}

}  // namespace game
