/*
 * Finds and changes a role's cars, boxes and items by searching its vectors, where AddCar clears a
 * slot before filling it and AddItems replaces an item's whole stack.
 */
#include "services/rules/role.h"

#include <algorithm>

namespace services {

const CarInfo* Role::CarAt(int slot) const {
    const auto car = std::ranges::find(cars, slot, &CarInfo::posId);
    // Points into cars, so it is good only until that vector next changes.
    return car == cars.end() ? nullptr : &*car;
}

bool Role::HasBoxAt(int slot) const {
    return std::ranges::count(timedBoxes, slot) + std::ranges::count(itemBoxes, slot) > 0;
}

const CarInfo& Role::AddCar(int level, int slot) {
    std::erase_if(cars, [&](const CarInfo& car) { return car.posId == slot; });
    std::erase(timedBoxes, slot);
    std::erase(itemBoxes, slot);
    return cars.emplace_back(++lastCarId, kCarIdBase + level, slot, 0);
}

int32_t Role::ItemCount(int32_t itemId) const {
    const auto stack = std::ranges::find(items, itemId, &ItemInfo::itemId);
    return stack == items.end() ? 0 : stack->itemNum;
}

void Role::AddItems(int32_t itemId, int64_t count) {
    // The sum is made in 64 bits and held to INT32_MAX; a total of 0 or less leaves no stack.
    const int64_t total = std::min<int64_t>(ItemCount(itemId) + count, INT32_MAX);
    std::erase_if(items, [&](const ItemInfo& stack) { return stack.itemId == itemId; });
    if (total > 0) items.emplace_back(itemId, total);
}

}  // namespace services
