/*
 * Makes meshes from stored data or, when there is none, from unit squares put together into a
 * named shape, and measures their bounds once, on construction.
 */
#include "engine/render/mesh.h"

#include "engine/register.h"

namespace platform {
namespace {

// Normal and up must be of unit length and at right angles, or the square comes out skewed or of
// the wrong size.
void AddSquare(MeshData& mesh, Vec3 center, Vec3 normal, Vec3 up) {
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    const Vec3 right = glm::cross(normal, up);
    for (const Vec2& uv : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        mesh.positions.push_back(center + right * (uv.x - 0.5f) + up * (uv.y - 0.5f));
        mesh.normals.push_back(normal);
        mesh.uvs.push_back(uv);
    }
    mesh.triangles.insert(mesh.triangles.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
}

MeshData MakeShape(const std::string& shape) {
    MeshData mesh;
    if (shape == "Quad") {
        AddSquare(mesh, Vec3(0), -kForward, kUp);
    } else if (shape == "Cube") {
        for (const Vec3& side : {kRight, -kRight, kForward, -kForward}) AddSquare(mesh, side * 0.5f, side, kUp);
        // Top and bottom need another up vector: crossing kUp with itself would give a right of
        // zero length.
        for (const Vec3& side : {kUp, -kUp}) AddSquare(mesh, side * 0.5f, side, kForward);
    } else {
        throw ContentError("unknown shape \"" + shape + "\"");
    }
    return mesh;
}

}  // namespace

REGISTER_ASSET(Mesh)

std::shared_ptr<Mesh> Mesh::Decode(const JsonValue& settings, ByteView data) {
    return std::make_shared<Mesh>(data.empty() ? MakeShape(settings["shape"].AsString()) : MeshData::Decode(data));
}

Mesh::Mesh(MeshData data) : data_(std::move(data)) {
    // Starting from the first vertex keeps the origin out of the bounds of a mesh that lies away
    // from it.
    if (!data_.positions.empty()) bounds_ = {data_.positions[0], data_.positions[0]};
    for (const Vec3& position : data_.positions) bounds_ = bounds_.Union({position, position});
}

}  // namespace platform
