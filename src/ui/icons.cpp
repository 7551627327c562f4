/*
 * Looks up icons in the shared small-icon bundles by name, with levels padded to two digits: level
 * 7, unlocked, is "07" in common_icon_car.
 */
#include "ui/icons.h"

#include <fmt/core.h>

#include "resources/resource_manager.h"

namespace game {

std::string TwoDigits(int level) { return fmt::format("{:02}", level); }

std::shared_ptr<Texture> CarIcon(int level, bool locked) {
    return Common::res->GetSharedSmallIcon(locked ? "common_icon_carb" : "common_icon_car", TwoDigits(level));
}

std::shared_ptr<Texture> ItemIcon(const std::string& name) {
    return Common::res->GetSharedSmallIcon("common_icon_item", name);
}

}  // namespace game
