// The ways out of a race that lead to no finish.
#pragma once

#include <string_view>

namespace game {

inline constexpr const char* kMainCityPath = "MainCity/Prefabs/MainCityView";

// For a race that lacks a row or a model: logs the reason, tells the player and returns to the main city.
void AbandonRace(std::string_view reason);

}  // namespace game
