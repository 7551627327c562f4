// How a surface looks: a shader and the values it works with.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/render/texture.h"

namespace platform {

// Lower queues are drawn first. Up to `kLastOpaque` near things go first, from there on far ones.
struct RenderQueue {
    static constexpr int kGeometry = 2000, kLastOpaque = 2500, kTransparent = 3000;
};

struct Shader {
    std::string_view name = "Lit";
    Blend blend = Blend::Opaque;
    bool lit = true;
    bool gray = false;
    bool inScene = true;

    // "Lit", "Unlit", "Transparent", "Additive", and for widgets "Unlit/Transparent Colored" and the same with "_gray".
    // Null for any other name.
    static const Shader* Find(std::string_view name);
    static Shader Read(const JsonValue& json);
};

class Material : public Asset {
public:
    static constexpr const char* kKind = "material";
    static std::shared_ptr<Material> Decode(const JsonValue& settings, ByteView data = {});

    Material() = default;
    explicit Material(const Shader& itsShader) : shader(itsShader) {}

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    // The shader's own queue until one is set.
    int Queue() const;
    void SetQueue(int queue) { renderQueue_ = queue; }

    // "_ClipRange0" = (-x / w, -y / h, 1 / w, 1 / h) clips to the rectangle with centre (x, y) and half size (w, h).
    // Its edge is always hard, whatever "_ClipArgs0" says.
    void SetVector(std::string_view name, Vec4 value);
    std::optional<Vec4> GetVector(std::string_view name) const;

    gpu::Surface ToSurface() const;

    Shader shader;
    Color color;
    std::shared_ptr<Texture> texture;
    Vec2 textureScale{1};
    Vec2 textureOffset{0};
    float gloss = 0;
    float glow = 0;  // 0 to 1: how much of a lit surface's light is its own

private:
    std::optional<int> renderQueue_;
    std::vector<std::pair<std::string, Vec4>> vectors_;

    FIELDS(Material, shader, color, texture, textureScale, textureOffset, gloss, glow, renderQueue_)
};

}  // namespace platform
