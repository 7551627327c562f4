/*
 * Keeps the table of shaders that content can name, and turns a material into the gpu::Surface it
 * is drawn with, joining the shader's flags to the material's own values.
 */
#include "engine/render/material.h"

#include "engine/register.h"

namespace platform {
namespace {

constexpr Shader kShaders[] = {
    {},
    {.name = "Unlit", .lit = false},
    {.name = "Transparent", .blend = Blend::Alpha, .lit = false},
    {.name = "Additive", .blend = Blend::Additive, .lit = false},
    {.name = "Unlit/Transparent Colored", .blend = Blend::Alpha, .lit = false, .inScene = false},
    {.name = "Unlit/Transparent Colored_gray", .blend = Blend::Alpha, .lit = false, .gray = true, .inScene = false},
};

// Undoes the packing: (-2, -1, 0.01, 0.02) gives a half size of (100, 50) and a centre of (200,
// 50). Both z and w must be above zero, which ToSurface checks.
Rect ClipOfRange(Vec4 range) {
    const Vec2 half = 1.0f / Vec2(range.z, range.w);
    return Rect::Around(-Vec2(range) * half, 2.0f * half);
}

}  // namespace

// The result points into the constant table, so it stays valid and is not to be freed.
const Shader* Shader::Find(std::string_view name) {
    const Shader* found = std::ranges::find(kShaders, name, &Shader::name);
    return found == std::end(kShaders) ? nullptr : found;
}

Shader Shader::Read(const JsonValue& json) {
    const Shader* shader = Find(json.AsString());
    if (!shader) throw ContentError("unknown shader " + json.Dump());
    return *shader;
}

REGISTER_ASSET(Material)

std::shared_ptr<Material> Material::Decode(const JsonValue& settings, ByteView) {
    auto material = std::make_shared<Material>();
    ReadField(settings, *material);
    return material;
}

// A queue that was set wins over the blend mode, even for a blended shader.
int Material::Queue() const {
    return renderQueue_.value_or(shader.blend == Blend::Opaque ? RenderQueue::kGeometry : RenderQueue::kTransparent);
}

// Overwrites a known name, so each name is held once.
void Material::SetVector(std::string_view name, Vec4 value) {
    for (auto& [known, vector] : vectors_) {
        if (known == name) return void(vector = value);
    }
    vectors_.emplace_back(name, value);
}

std::optional<Vec4> Material::GetVector(std::string_view name) const {
    for (const auto& [known, vector] : vectors_) {
        if (known == name) return vector;
    }
    return std::nullopt;
}

gpu::Surface Material::ToSurface() const {
    // The surface borrows the texture, so it must not outlive the material's hold on it.
    gpu::Surface surface{texture.get(), textureScale, textureOffset,  color, shader.blend,
                         shader.lit,    shader.gray,  shader.inScene, gloss, glow};
    const auto range = GetVector("_ClipRange0");
    if (range && range->z > 0 && range->w > 0) surface.clip = ClipOfRange(*range);
    return surface;
}

}  // namespace platform
