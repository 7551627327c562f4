#include "engine/render/mesh_batches.h"

#include <unordered_map>
#include <vector>

#include "engine/render/renderer.h"

namespace platform {
namespace {

// What a batch was made of. The mesh is held, so that no other can take its address while the batch is kept.
struct Part {
    std::shared_ptr<Mesh> mesh;
    Mat4 model;
    Vec2 textureScale, textureOffset;
    bool operator==(const Part&) const = default;
};

struct Batch {
    std::vector<Part> parts;
    MeshData joined;
    gpu::Copy copy;
    bool drawn = false;
};

// By the identity of the first renderer of each, which stays first for as long as the same parts are seen together.
std::unordered_map<uint64_t, Batch>& Batches() {
    static auto& batches = *new std::unordered_map<uint64_t, Batch>;
    return batches;
}

constexpr std::array<uint8_t, 4> kUncoloured{255, 255, 255, 255};

// Turns normals as the driver's cofactor matrix does, the right way out for a mirrored model.
glm::mat3 NormalMatrix(const Mat4& model) {
    const Vec3 x(model[0]), y(model[1]), z(model[2]);
    const glm::mat3 normals(glm::cross(y, z), glm::cross(z, x), glm::cross(x, y));
    return glm::dot(x, normals[0]) < 0 ? -normals : normals;
}

void Join(Batch& batch) {
    MeshData& joined = batch.joined;
    joined.positions.clear();
    joined.normals.clear();
    joined.uvs.clear();
    joined.colors.clear();
    joined.triangles.clear();
    const bool colored =
        std::ranges::any_of(batch.parts, [](const Part& part) { return !part.mesh->Data().colors.empty(); });
    for (const Part& part : batch.parts) {
        const MeshData& data = part.mesh->Data();
        const auto first = static_cast<uint32_t>(joined.positions.size());
        const glm::mat3 normals = NormalMatrix(part.model);
        for (size_t i = 0; i < data.positions.size(); ++i) {
            joined.positions.push_back(TransformPoint(part.model, data.positions[i]));
            joined.normals.push_back(Normalized(normals * (data.normals.empty() ? kUp : data.normals[i])));
            joined.uvs.push_back((data.uvs.empty() ? Vec2(0) : data.uvs[i]) * part.textureScale + part.textureOffset);
            if (colored) joined.colors.push_back(data.colors.empty() ? kUncoloured : data.colors[i]);
        }
        // Drawn unmirrored, a mirrored part's triangles must run the other way round.
        const bool mirrored = glm::determinant(glm::mat3(part.model)) < 0;
        for (size_t i = 0; i + 2 < data.triangles.size(); i += 3) {
            joined.triangles.push_back(first + data.triangles[i]);
            joined.triangles.push_back(first + data.triangles[mirrored ? i + 2 : i + 1]);
            joined.triangles.push_back(first + data.triangles[mirrored ? i + 1 : i + 2]);
        }
    }
    batch.copy.Invalidate();
}

}  // namespace

bool LookAlike(const gpu::Surface& a, const gpu::Surface& b) {
    return a.texture == b.texture && a.color == b.color && a.blend == b.blend && a.lit == b.lit && a.gray == b.gray &&
           a.inScene == b.inScene && a.gloss == b.gloss && a.glow == b.glow && a.clip == b.clip;
}

void MeshBatches::Draw(std::span<Renderer* const> parts, gpu::Surface surface) {
    Batch& batch = Batches()[parts.front()->Identity().Id()];
    batch.drawn = true;
    bool same = batch.parts.size() == parts.size();
    if (!same) batch.parts.clear();
    for (size_t i = 0; i < parts.size(); ++i) {
        const Renderer& renderer = *parts[i];
        const Material& material = *renderer.SharedMaterial();
        Part part{renderer.PlainMesh(), renderer.GetNode().WorldMatrix(), material.textureScale,
                  material.textureOffset};
        if (same && batch.parts[i] == part) continue;
        if (same) batch.parts.resize(i), same = false;
        batch.parts.push_back(std::move(part));
    }
    if (!same) Join(batch);
    surface.textureScale = Vec2(1);
    surface.textureOffset = Vec2(0);
    gpu::Draw(surface, Mat4(1), batch.joined, batch.copy);
}

void MeshBatches::EndFrame() {
    auto& batches = Batches();
    for (auto entry = batches.begin(); entry != batches.end();) {
        entry = std::exchange(entry->second.drawn, false) ? std::next(entry) : batches.erase(entry);
    }
}

void MeshBatches::Reset() { Batches().clear(); }

}  // namespace platform
