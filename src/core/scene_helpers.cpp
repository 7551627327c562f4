#include "core/scene_helpers.h"

#include <utility>

#include "engine/register.h"

namespace game {

REGISTER_COMPONENT(PaoWuXian)
REGISTER_COMPONENT(Fog)
REGISTER_COMPONENT(SceneLightMapBakeData)
REGISTER_COMPONENT(InitCamera)

void PaoWuXian::StartPlay(Vec3 toPosition, float atSpeed) {
    mTrans = GetNode();
    speed = atSpeed;
    targetPos = toPosition;
    distanceToTarget = glm::distance(mTrans->Position(), targetPos);
    isMove = true;
    Angle = Random ? static_cast<float>(Utils::Random(0, -45)) : std::clamp(Angle, -45.0f, 45.0f);
    AngleY = Random ? static_cast<float>(Utils::Random(-45, 45)) : std::clamp(AngleY, -80.0f, 80.0f);
}

void PaoWuXian::OnUpdate(float fDeltaTime) {
    constexpr float kArrivalDistance = 0.5f;
    if (!isMove) return;
    const float remaining = glm::distance(mTrans->Position(), targetPos);
    if (remaining > 0) {
        const float bend = remaining < distanceToTarget ? remaining / distanceToTarget : 1;
        mTrans->LookAt(targetPos);
        mTrans->Rotate({bend * Angle, bend * AngleY, 0});
    }
    if (remaining >= kArrivalDistance) {
        return mTrans->Translate(mTrans->Forward() * std::min(speed * fDeltaTime, remaining));
    }
    isMove = false;
    std::exchange(hurtCallBack, {})();
}

void Fog::OnEnable() {
    FogSettings& fog = RenderSettings::fog;
    std::tie(fog.enabled, fog.mode, fog.color, fog.startDistance, fog.endDistance) =
        std::tie(IsFog, fogMode, fogColor, StartDistance, EndDistance);
}

Fog& Fog::cacheFog(AnyNode obj) {
    // A Fog that is added applies its own defaults, so the settings are taken first and put back.
    const FogSettings current = RenderSettings::fog;
    Fog& fog = Utils::GetOrAddComponent<Fog>(obj);
    RenderSettings::fog = current;
    std::tie(fog.IsFog, fog.fogMode, fog.fogColor, fog.StartDistance, fog.EndDistance) =
        std::tie(current.enabled, current.mode, current.color, current.startDistance, current.endDistance);
    return fog;
}

void SceneLightMapBakeData::LoadSettings() const {
    RenderSettings::lightmapMode = mode;
    std::vector<Lightmap> lightmaps(std::max(lightmapFar.size(), lightmapNear.size()));
    for (size_t i = 0; i < lightmapFar.size(); ++i) lightmaps[i].color = lightmapFar[i];
    for (size_t i = 0; i < lightmapNear.size(); ++i) lightmaps[i].direction = lightmapNear[i];
    if (!lightmaps.empty()) RenderSettings::lightmaps = std::move(lightmaps);

    for (const RendererInfo& info : m_RendererInfo) {
        if (!info.renderer) continue;
        info.renderer->lightmapIndex = info.lightmapIndex;
        info.renderer->lightmapScaleOffset = info.lightmapScaleOffset;
    }
}

void InitCamera::OnFirstFrame() {
    ca = GetNode().Get<Camera>();
    if (!ca || !trans) return;
    vec = trans->Position() - kRight * (0.5f * trans->WorldScale().x);
    changePos();
}

void InitCamera::changePos() {
    constexpr float kWidestView = 179;
    while (ca->WorldToScreen(vec).x <= -5 && ca->fieldOfView < kWidestView) {
        ca->fieldOfView = std::min(ca->fieldOfView + 1, kWidestView);
    }
}

}  // namespace game
