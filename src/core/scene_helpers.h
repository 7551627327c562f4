// Components that scenes and templates use on their own: a curved flight, fog, baked light, and a camera fit.
#pragma once

#include "core/utils.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/renderer.h"

namespace game {

// Flies its node along an arc to a point. Its owner calls OnUpdate every frame.
class PaoWuXian : public Component {
public:
    void StartPlay(Vec3 toPosition, float atSpeed);
    void OnUpdate(float fDeltaTime);

    Delegate<> hurtCallBack;  // called once, on arrival
    Ref<Node> target;
    Vec3 targetPos{0};
    float speed = 10;
    bool isMove = false;
    bool Random = true;  // whether the two angles are drawn anew for each flight
    float Angle = 0;     // pitch and yaw away from the straight line, at the start
    float AngleY = 0;
    FIELDS(PaoWuXian, target, targetPos, speed, Random, Angle, AngleY)

private:
    Ref<Node> mTrans;
    float distanceToTarget = 0;
};

// Makes its settings the scene's whenever it is enabled.
class Fog : public Component {
public:
    // The node's Fog, holding the settings that are in force.
    static Fog& cacheFog(AnyNode obj);

    bool IsFog = false;
    Color fogColor;
    FogMode fogMode = FogMode::Linear;
    float StartDistance = 0;
    float EndDistance = 0;
    FIELDS(Fog, IsFog, fogColor, fogMode, StartDistance, EndDistance)

private:
    void OnEnable() override;
};

struct RendererInfo {
    Ref<Renderer> renderer;
    int lightmapIndex = 0;
    Vec4 lightmapScaleOffset{1, 1, 0, 0};
    FIELDS(RendererInfo, renderer, lightmapIndex, lightmapScaleOffset)
};

class SceneLightMapBakeData : public Component {
public:
    void LoadSettings() const;

    std::vector<std::shared_ptr<Texture>> lightmapFar;   // colour maps
    std::vector<std::shared_ptr<Texture>> lightmapNear;  // direction maps
    LightmapMode mode = LightmapMode::NonDirectional;
    std::vector<RendererInfo> m_RendererInfo;
    FIELDS(SceneLightMapBakeData, lightmapFar, lightmapNear, mode, m_RendererInfo)
};

// Widens the view of its node's camera until the left edge of `trans` is on screen.
class InitCamera : public Component {
public:
    void changePos();

    Ref<Node> trans;
    FIELDS(InitCamera, trans)

private:
    void OnFirstFrame() override;

    Vec3 vec{0};
    Ref<Camera> ca;
};

}  // namespace game
