// The 32 numbered layers that cameras, rays and contacts tell nodes apart by, and their names.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

class JsonValue;

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0, kUI = 5;

    // The game names its own layers before any scene loads.
    static void Define(int layer, std::string_view name);
    // -1 for an unknown name.
    static int Find(std::string_view name);
    static std::string_view Name(int layer);

    // In a template a layer is its name or its number.
    static int Read(const JsonValue& json);
};

struct LayerMask {
    uint32_t bits = 0;

    static constexpr LayerMask All() { return {~0u}; }
    // The layer number counts modulo 32.
    static constexpr LayerMask Of(int layer) { return {1u << (layer & 31)}; }
    // In a template a mask is a list of layers, or "all".
    static LayerMask Read(const JsonValue& json);

    constexpr bool Has(int layer) const { return bits & Of(layer).bits; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    bool operator==(const LayerMask&) const = default;
};

}  // namespace platform
