// A triangle mesh as plain arrays, and its form inside a bundle.
#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "base/bytes.h"

namespace platform {

// Space is left-handed: +x right, +y up, +z forward. A triangle (a, b, c) is seen from the side on which its corners
// run clockwise, which is the side that cross(b - a, c - a) points to. Texture coordinates start at the bottom left.
struct MeshData {
    std::vector<glm::vec3> positions;
    // Each of these three is empty or has one entry per position.
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::array<uint8_t, 4>> colors;  // RGBA; alpha is opacity, or for the "Lit" shader how glossy it is
    std::vector<uint32_t> triangles;             // three indices each

    Bytes Encode() const;
    // Throws for bytes that are cut short, or arrays and indices that do not fit together.
    static MeshData Decode(ByteView bytes);

    bool operator==(const MeshData&) const = default;
};

}  // namespace platform
