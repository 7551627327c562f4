// The geometry that meshes are modelled with: flat outlines, and surfaces made of convex faces.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "pack/content.h"
#include "pack/picture.h"

namespace pack {

using glm::vec2;
using glm::vec3;

struct Corner {
    vec3 position{};
    vec3 normal{};
    vec2 uv{};
};

struct Face {
    std::vector<Corner> corners;
    Rgba color{};

    // Points out of the visible side, and is twice as long as the face is large.
    vec3 AreaVector() const;
};

using Surface = std::vector<Face>;

// A closed, anticlockwise line.
using Outline = std::vector<vec2>;

inline float Cross(vec2 a, vec2 b) { return a.x * b.y - a.y * b.x; }

float Number(const JsonValue& value, float otherwise);
// From [x, y, z], [x, y] or one number for all three.
vec3 Vector(const JsonValue& value, vec3 otherwise);
// The "scale", "rotation" and "position" of a part or a node.
glm::mat4 TransformOf(const JsonValue& placed);
void Transform(Surface& surface, const glm::mat4& matrix);

// From [left, bottom, right, top] or a list of points. Corners are cut back by `round`, or by a point's third number.
Outline ReadOutline(const JsonValue& points, float round);

// The keys that the part's shape takes; none for a part that only groups others.
std::vector<std::string_view> ShapeKeys(const JsonValue& part);
// The part's own shape, with normals, before colour and placement.
Surface BuildShape(const JsonValue& part);

}  // namespace pack
