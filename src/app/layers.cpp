// The game's named layers. Numbers 2, 13, 15 and 20 are also known to the code by number.

#include "engine/layers.h"

#include <utility>

namespace game {
namespace {

[[maybe_unused]] const bool layersDefined = [] {
    constexpr std::pair<int, const char*> kLayers[] = {
        {2, "Deadly"},      {8, "Scene"},    {9, "NoSee"},         {10, "SceneLand"},
        {11, "MouseClick"}, {12, "Overlap"}, {13, "SystemDialog"}, {14, "ObstacleRaycast"},
        {15, "Guide"},      {16, "TMSkill"}, {17, "IdleEventBox"}, {18, "Showcase"},
        {19, "Road"},       {20, "Finish"},  {21, "ShowGen"},
    };
    for (const auto& [layer, name] : kLayers) platform::Layers::Define(layer, name);
    return true;
}();

}  // namespace
}  // namespace game
