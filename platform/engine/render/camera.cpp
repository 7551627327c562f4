/*
 * Converts points between the world, the viewport and the screen, and builds the matrix for
 * drawing, from the pose of the camera's node and its lens settings. The point conversions rest on
 * HalfSizeAt, half the extent of the view at a distance. Frustum takes its planes from a
 * world-to-clip matrix to test boxes. Enabling and disabling a camera keeps the roster that Main
 * and All read.
 */
#include "engine/render/camera.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/register.h"
#include "engine/roster.h"
#include "engine/screen.h"

namespace platform {

Frustum::Frustum(const Mat4& worldToClip) {
    const Mat4 rows = glm::transpose(worldToClip);
    // A point is inside when -w <= x, y, z <= w in clip space, so each plane is the w row plus or
    // minus an axis row. The planes are not normalized, as only the sign of a distance is used.
    for (int axis = 0; axis < 3; ++axis) {
        planes_[2 * axis] = rows[3] + rows[axis];
        planes_[2 * axis + 1] = rows[3] - rows[axis];
    }
}

bool Frustum::Touches(const Bounds& bounds) const {
    const Vec4 center(bounds.Center(), 1);
    const Vec3 half = bounds.Size() * 0.5f;
    // The second term is how far the box reaches along the plane's normal. With the plane x >= -5
    // and a half width of 2, a centre at -6 gives -1 + 2 = 1 and touches; one at -8 gives -1 and
    // does not.
    return std::ranges::all_of(
        planes_, [&](Vec4 plane) { return glm::dot(plane, center) + glm::dot(glm::abs(Vec3(plane)), half) >= 0; });
}

REGISTER_COMPONENT(Camera)

Camera* Camera::Main() {
    const auto found = std::ranges::find_if(All(), [](Camera* each) { return each->GetNode().Tag() == "MainCamera"; });
    return found == All().end() ? nullptr : *found;
}

std::span<Camera* const> Camera::All() { return Roster<Camera>::All(); }
void Camera::OnEnable() { Roster<Camera>::Join(*this); }
void Camera::OnDisable() { Roster<Camera>::Leave(*this); }

Vec2 Camera::HalfSizeAt(float distance) const {
    const float height = orthographic ? orthographicSize : distance * std::tan(Radians(fieldOfView) / 2);
    return {height * Screen::Aspect(), height};
}

Vec3 Camera::WorldToViewport(Vec3 world) const {
    const Vec3 seen = Inverse(GetNode().Rotation()) * (world - GetNode().Position());
    // Behind a perspective camera the half size is negative and mirrors x and y, so callers must
    // look at the sign of z.
    const Vec2 half = HalfSizeAt(seen.z);
    return {half.y == 0 ? Vec2(0) : Vec2(seen) / half * 0.5f + 0.5f, seen.z};
}

Vec3 Camera::ViewportToWorld(Vec3 viewport) const {
    const Vec3 seen((Vec2(viewport) * 2.0f - 1.0f) * HalfSizeAt(viewport.z), viewport.z);
    return GetNode().Position() + GetNode().Rotation() * seen;
}

Vec3 Camera::WorldToScreen(Vec3 world) const { return WorldToViewport(world) * Vec3(Screen::Size(), 1); }

Vec3 Camera::ScreenToWorld(Vec3 screen) const { return ViewportToWorld(screen / Vec3(Screen::Size(), 1)); }

Ray Camera::ScreenRay(Vec2 screen) const {
    const Vec3 origin = ScreenToWorld({screen, nearPlane});
    return {origin, Normalized(ScreenToWorld({screen, farPlane}) - origin)};
}

Mat4 Camera::WorldToClip() const {
    const Vec2 half = HalfSizeAt(nearPlane);
    const Mat4 projection = orthographic
                                ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearPlane, farPlane)
                                : glm::perspectiveLH_NO(Radians(fieldOfView), Screen::Aspect(), nearPlane, farPlane);
    // The translation is applied to a point first, then the rotation, then the projection.
    return glm::translate(projection * glm::mat4_cast(Inverse(GetNode().Rotation())), -GetNode().Position());
}

}  // namespace platform
