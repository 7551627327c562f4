// The graphics driver, as the few operations that drawing a frame needs. Everything but `Copy` wants a context.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "base/reflect.h"
#include "engine/math.h"
#include "engine/render/image.h"

namespace platform {

class Texture;
struct MeshData;

// Quads are four of these each: bottom left, top left, top right, bottom right.
struct QuadVertex {
    Vec3 position;
    Vec2 uv;  // from the bottom left
    Color32 color;
};

enum class Blend { Opaque, Alpha, Additive };

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
ENUM_NAMES(FogMode, Linear, Exponential, ExponentialSquared)

struct FogSettings {
    bool enabled = false;
    FogMode mode = FogMode::Linear;
    Color color{0.5f, 0.5f, 0.5f, 1};
    float startDistance = 0;
    float endDistance = 300;
    float density = 0.01f;
};

namespace gpu {

// The driver's copy of a texture or of geometry. It is made at the first draw, and again after Invalidate.
struct Copy {
    Copy() = default;
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;
    ~Copy();

    void Invalidate() { current = false; }

    uint32_t context = 0;  // which context the names below belong to
    uint32_t texture = 0;
    // Its texture can bring its pixels again, so the driver may let them go while nothing shows it.
    bool restorable = false;
    uint32_t layout = 0;
    uint32_t vertices = 0;
    uint32_t indices = 0;
    bool current = false;
    bool blendsMipmaps = false;
};

// What all draws of one camera share.
struct View {
    Mat4 worldToClip{1};
    Vec3 eye{0};
    Vec3 forward{0, 0, 1};
    Vec3 up{0, 1, 0};
    bool perspective = false;
    Vec3 towardsLight{0, 1, 0};
    Vec3 lightColor{0};
    Vec3 ambient{1};
    FogSettings fog;
};

// How one draw is shaded. Each combination gets a shader of its own that does nothing else.
struct Surface {
    const Texture* texture = nullptr;
    Vec2 textureScale{1};
    Vec2 textureOffset{0};
    Color color{1, 1, 1, 1};
    Blend blend = Blend::Alpha;
    bool lit = false;
    bool gray = false;
    bool inScene = false;  // hidden by what stands in front, and fogged
    float gloss = 0;
    float glow = 0;
    std::optional<Rect> clip;  // world x and y
};

// Bracket the life of a context.
void Attach();
void Detach();
bool IsSoftware();
// Whether the current context holds this copy of a texture already.
bool HoldsCopy(const Copy& copy);

// Gives the driver a texture's pixels ahead of its first draw, so that decoded ones need not wait for the others.
void HandOver(const Texture& texture);
// Lets go of the restorable textures that are not among these; each is made again when next drawn.
void ReleaseTexturesBut(std::span<const Texture* const> kept);

// `smooth` buys multisampled edges and blended mipmaps.
void BeginFrame(int width, int height, bool smooth);
void ClearColor(const Color& color);
void ClearDepth();
void SetView(const View& view);
void Draw(const Surface& surface, const Mat4& model, const MeshData& mesh, Copy& copy);
void Draw(const Surface& surface, const Mat4& model, std::span<const QuadVertex> quads, Copy& copy);
void EndFrame();

// These act on the frame last ended.
int DrawCalls();
void Finish();
Image ReadPixels();
void CopyToWindow(int x, int y, bool leavesMargins);
// Copies a few pixels to the window's corner, where the next copy paints over them. A software driver compiles the copy
// at its first use, which is better done while nothing new is shown than in the first frame that is.
void PrepareCopyToWindow();

}  // namespace gpu
}  // namespace platform
