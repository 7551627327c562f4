// Light, and the settings that hold for everything drawn.
#pragma once

#include <array>
#include <vector>

#include "engine/node.h"
#include "engine/render/texture.h"

namespace platform {

// Sunlight along the node's forward axis. A camera takes the light enabled last that shares a layer with it; without
// one, the light comes from over its shoulder.
class Light : public Component {
public:
    Color color;
    float intensity = 0.55f;
    Color ambient{0.6f, 0.6f, 0.64f, 1};
    LayerMask cullingMask = LayerMask::All();
    FIELDS(Light, color, intensity, ambient, cullingMask)

protected:
    void OnEnable() override;
    void OnDisable() override;
};

enum class LightmapMode { NonDirectional, CombinedDirectional };
ENUM_NAMES(LightmapMode, NonDirectional, CombinedDirectional)

struct Lightmap {
    std::shared_ptr<Texture> color;
    std::shared_ptr<Texture> direction;
};

struct RenderSettings {
    static inline FogSettings fog;

    // A scene's baked light, which renderers refer to by index. The shaders light by `Light` alone.
    static inline LightmapMode lightmapMode = LightmapMode::NonDirectional;
    static inline std::vector<Lightmap> lightmaps;
};

// Edges are smoothed never, only where a graphics chip does the work, or always.
struct Quality {
    static constexpr int kFast = 0, kGood = 1, kBeautiful = 2;
    static constexpr std::array<const char*, 3> kNames{"Fast", "Good", "Beautiful"};

    static inline int level = kGood;
};

}  // namespace platform
