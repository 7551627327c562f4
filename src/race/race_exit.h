// The ways from a race back to the main city.
#pragma once

#include <string_view>

namespace game {

// Closes every page opened since the main city.
void ReturnToCity();

// For a race that lacks a row or a model: logs the reason, tells the player, unloads the scene and returns.
void AbandonRace(std::string_view reason);

}  // namespace game
