// A triangle mesh to draw or collide with.
#pragma once

#include "engine/asset.h"
#include "engine/mesh_data.h"
#include "engine/render/gpu.h"

namespace platform {

class Mesh : public Asset {
public:
    static constexpr const char* kKind = "mesh";

    // Without data, the settings name a shape one unit across: {"shape": "Cube"}, or "Quad", which faces -z.
    static std::shared_ptr<Mesh> Decode(const JsonValue& settings, ByteView data);

    explicit Mesh(MeshData data);

    const MeshData& Data() const { return data_; }
    const Bounds& LocalBounds() const { return bounds_; }
    void Draw(const gpu::Surface& surface, const Mat4& model) const { gpu::Draw(surface, model, data_, copy_); }

private:
    MeshData data_;
    Bounds bounds_;
    mutable gpu::Copy copy_;
};

}  // namespace platform
