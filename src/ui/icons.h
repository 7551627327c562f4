// The textures of the shared icon bundles. Each is null when there is no such icon.
#pragma once

#include <memory>
#include <string>

#include "prelude.h"

namespace platform {
class Texture;
}

namespace game {

// 7 is "07", on labels and in the names of icons.
std::string TwoDigits(int level);

std::shared_ptr<Texture> CarIcon(int level, bool locked = false);
std::shared_ptr<Texture> ItemIcon(const std::string& name);

}  // namespace game
