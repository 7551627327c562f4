// A view of the scene that fills the screen. Cameras are drawn in rising order of depth, each over the last.
#pragma once

#include <array>
#include <span>

#include "engine/node.h"

namespace platform {

enum class ClearMode { SolidColor, Depth, Nothing };
ENUM_NAMES(ClearMode, SolidColor, Depth, Nothing)

// What a camera can see.
class Frustum {
public:
    explicit Frustum(const Mat4& worldToClip);

    // May be true of a box just outside a corner.
    bool Touches(const Bounds& bounds) const;

private:
    std::array<Vec4, 6> planes_;
};

// Screen points are pixels and viewport points run from 0 to 1, both from the bottom left; their z is the distance in
// front of the camera. The scale of the camera's node plays no part.
class Camera : public Component {
public:
    // The running camera on a node tagged "MainCamera", or null.
    static Camera* Main();
    // The running cameras, in the order they were enabled.
    static std::span<Camera* const> All();

    Vec3 WorldToViewport(Vec3 world) const;
    Vec3 ViewportToWorld(Vec3 viewport) const;
    Vec3 WorldToScreen(Vec3 world) const;
    Vec3 ScreenToWorld(Vec3 screen) const;
    // From the near plane on.
    Ray ScreenRay(Vec2 screen) const;
    Mat4 WorldToClip() const;

    bool orthographic = false;
    float orthographicSize = 1;  // half the height seen
    float fieldOfView = 60;      // vertical
    float nearPlane = 0.3f;
    float farPlane = 1000;
    float depth = 0;
    LayerMask cullingMask = LayerMask::All();
    ClearMode clearMode = ClearMode::SolidColor;
    Color backgroundColor = kBlack;
    FIELDS(Camera, orthographic, orthographicSize, fieldOfView, nearPlane, farPlane, depth, cullingMask, clearMode,
           backgroundColor)

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 HalfSizeAt(float distance) const;
};

}  // namespace platform
