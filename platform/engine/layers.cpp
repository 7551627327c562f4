/*
 * Keeps one name per layer in a table shared by the whole program, and turns layers and masks in
 * JSON into numbers and bits.
 */
#include "engine/layers.h"

#include <algorithm>
#include <array>

#include "base/json.h"

namespace platform {
namespace {

auto& Names() {
    static std::array<std::string, Layers::kCount> names{"Default", "", "", "", "", "UI"};
    return names;
}

}  // namespace

// A number outside 0 to 31 throws, here and in Name.
void Layers::Define(int layer, std::string_view name) { Names().at(layer) = name; }
std::string_view Layers::Name(int layer) { return Names().at(layer); }

int Layers::Find(std::string_view name) {
    const auto found = std::ranges::find(Names(), name);
    // An empty name would otherwise match the first layer without a name. Of two layers with the
    // same name, the lower is found.
    return name.empty() || found == Names().end() ? -1 : static_cast<int>(found - Names().begin());
}

int Layers::Read(const JsonValue& json) {
    // Kept in 64 bits until the range is checked; cut to 32 bits first, 4294967296 would pass as
    // layer 0.
    const int64_t layer = json.IsString() ? Find(json.AsString()) : json.AsInt();
    if (layer < 0 || layer >= kCount) throw JsonError("unknown layer " + json.Dump());
    return static_cast<int>(layer);
}

LayerMask LayerMask::Read(const JsonValue& json) {
    if (json == JsonValue("all")) return All();
    LayerMask mask;
    for (const JsonValue& layer : json.AsArray()) mask = mask | Of(Layers::Read(layer));
    return mask;
}

}  // namespace platform
