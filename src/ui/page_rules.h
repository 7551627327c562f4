// Small rules that several pages share.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/tables/economy_rows.h"
#include "data/tables/ids.h"
#include "prelude.h"

namespace platform {
class Texture;
}

namespace game {

// The table row of the car of that level, which must exist.
const CarBean& CarOfLevel(int level);
std::shared_ptr<Texture> CarIcon(int level);

// Empty and 0 for a tuning value that is missing; 0 also for one that is no number.
std::string GlobalText(GlobalType key);
int GlobalNumber(GlobalType key);

// Whether the time in that attribute falls on the server's present day.
bool IsToday(RoleAttrType time);
// A daily count, which stands only on the day of its time.
int CountToday(RoleAttrType count, RoleAttrType time);

// "2:10", cut in two; nothing without the separator.
struct CellPair {
    int key = 0;
    std::string value;
};
std::optional<CellPair> SplitPair(std::string_view cell, char separator = ':');

// Of a list such as "3:60,6:90", the values of the entries whose count is above `used`, and of the last entry. The
// first is the tier in force. Malformed entries are passed over.
std::vector<std::string> TiersAfter(std::string_view list, int used);

}  // namespace game
