/*
 * Builds and takes apart rotations, matrices, colours and boxes on top of glm, with degrees
 * outside and radians inside. FromEuler and ToEuler rely on the same order of turns and must
 * change together. Normalized gives zero for a vector too short to have a direction, and
 * LookRotation tests for that.
 */
#include "engine/math.h"

#include <charconv>
#include <glm/gtc/quaternion.hpp>

namespace platform {
namespace {

// Rounding noise around zero must read as 0, not as 359.9999: a tween from there would turn a full circle.
float Within360(float radians) {
    const float degrees = Degrees(radians);
    if (std::abs(degrees) < 1e-3f) return 0;
    return degrees < 0 ? degrees + 360 : degrees;
}

}  // namespace

Vec3 Normalized(Vec3 vector) {
    const float length = glm::length(vector);
    return length > 1e-5f ? vector / length : Vec3();
}

// Needs no unit vectors, and stays exact near 0 and 180, where an arc cosine loses digits.
float AngleBetween(Vec3 a, Vec3 b) { return Degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b))); }

Quat AngleAxis(float angle, Vec3 axis) { return glm::angleAxis(Radians(angle), Normalized(axis)); }

Quat FromEuler(Vec3 angles) {
    // The rightmost factor turns first.
    return AngleAxis(angles.y, kUp) * AngleAxis(angles.x, kRight) * AngleAxis(angles.z, kForward);
}

Vec3 ToEuler(Quat rotation) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    const Vec3 right = axes[0], up = axes[1], forward = axes[2];
    // The length of the forward axis on the ground plane, never negative, so pitch stays within 90
    // degrees of level. Angles may come back in another form: (120, 0, 0) returns as (60, 180,
    // 180), the same rotation.
    const float level = std::hypot(forward.x, forward.z);
    const float pitch = Within360(std::atan2(-forward.y, level));
    // Looking straight up or down, yaw and roll turn about the same line; yaw takes the whole turn
    // and roll is 0.
    if (level < 1e-4f) return {pitch, Within360(std::atan2(-right.z, right.x)), 0};
    return {pitch, Within360(std::atan2(forward.x, forward.z)), Within360(std::atan2(right.y, up.y))};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    forward = Normalized(forward);
    if (forward == Vec3()) return {};
    Vec3 right = Normalized(glm::cross(up, forward));
    // `up` lies along `forward`. Looking straight up with the default `up`, right becomes +x and
    // the top points to -z.
    if (right == Vec3()) right = std::abs(forward.x) < 0.9f ? kRight : kForward;
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

// The conjugate is the inverse only for a rotation of unit length.
Quat Inverse(Quat rotation) { return glm::conjugate(rotation); }

Mat4 ComposeMatrix(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    // Scales first, then rotates, then moves.
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

std::optional<Color> Color::Parse(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    uint32_t value = 0;
    const char* end = text.data() + text.size();
    // Parsing has to reach the end, so "12G456" is refused.
    if (std::from_chars(text.data(), end, value, 16).ptr != end) return std::nullopt;
    // Six digits get full opacity: FF8000 becomes FF8000FF.
    return FromHex(text.size() == 6 ? value << 8 | 0xFF : value);
}

Rect Rect::Transformed(const Mat4& matrix) const {
    const Bounds box = Bounds{Vec3(min, 0), Vec3(max, 0)}.Transformed(matrix);
    return {box.min, box.max};
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    const Vec3 size = Size();
    // Sums how far each edge reaches along each axis, instead of transforming eight corners: a 4
    // by 2 box turned by 90 degrees about z becomes 2 by 4. The matrix must be affine, as w is
    // dropped.
    const Vec4 extent = glm::abs(matrix[0]) * size.x + glm::abs(matrix[1]) * size.y + glm::abs(matrix[2]) * size.z;
    return Around(TransformPoint(matrix, Center()), extent);
}

}  // namespace platform
