// The main city's board as a player sees and handles it, and as the server holds it.
#pragma once

#include <fmt/core.h>

#include "pilot/pilot.h"
#include "services/local_services.h"
#include "ui/base_ctrl.h"
#include "widgets/label.h"
#include "widgets/sprite.h"

namespace test {

// Slot 1 first: a car's level, or one of these.
using Board = std::array<int, 12>;
// The signs carry meaning: positive is a level, zero is free, negative is a box. SetBoard and the
// tests branch on them.
inline constexpr int kEmpty = 0, kTimedBox = -1, kItemBox = -2;

// Slot numbers are padded to four digits: Slot(5) is "0005/@_sp_stage".
inline std::string Slot(int slot, std::string_view part = "@_sp_stage") { return fmt::format("{:04}/{}", slot, part); }

inline void DragCar(Pilot& pilot, int from, std::string_view to) {
    pilot.Drag(pilot.Find(Slot(from)).Center(), pilot.Find(to).Center(), 3);
}

inline Board ShownBoard() {
    const Node& page = *game::PageCtrlManager::Instance().GetPageCtrl("MainCityView")->mTrans;
    Board board{};
    for (int i = 0; const Node* slot : page.Find("garage/@_grid_cars")->Children()) {
        const Node &level = *slot->Find("@_obj_car/@_lbl_level"), &box = *slot->Find("@_sp_box");
        if (level.IsActive()) board.at(i) = std::stoi(level.Get<Label>()->Text());
        // Read after the level, so a visible box wins over a level label in the same slot.
        if (box.IsActive()) board.at(i) = box.Get<Sprite>()->SpriteName() == "62" ? kItemBox : kTimedBox;
        ++i;
    }
    return board;
}

inline Board ServerBoard(Pilot& pilot) {
    const services::Role role = pilot.Services().Snapshot();
    Board board{};
    // Positions count from 1 and the array from 0; at() throws on a position outside the twelve
    // slots.
    for (const game::CarInfo& car : role.cars) board.at(car.posId - 1) = services::LevelOf(car);
    for (const int slot : role.timedBoxes) board.at(slot - 1) = kTimedBox;
    for (const int slot : role.itemBoxes) board.at(slot - 1) = kItemBox;
    return board;
}

// Replaces the cars but adds boxes to those the role already has. AddCar is given the level, then
// the slot.
inline void SetBoard(services::Role& role, int topLevel, const Board& board) {
    role.topLevel = topLevel;
    role.cars.clear();
    for (uint8_t slot = 1; const int content : board) {
        if (content > 0) role.AddCar(content, slot);
        if (content < 0) (content == kItemBox ? role.itemBoxes : role.timedBoxes).push_back(slot);
        ++slot;
    }
}

}  // namespace test
