// The short texts in table cells, read strictly: each function throws a text::FormatError for another form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/money.h"
#include "data/tables/ids.h"

namespace game::cells {

// "2:10", or in a step list "2@10".
struct Amount {
    MoneyType currency = MoneyType::Gold;
    Money value;
};
Amount ReadAmount(std::string_view cell, char separator = ':');

// "70301:3"
struct Item {
    int32_t id = 0;
    int32_t count = 0;
};
Item ReadItem(std::string_view cell);

// "3,5", both included.
struct Range {
    int32_t first = 0;
    int32_t last = 0;
};
Range ReadRange(std::string_view cell);

// "3:60,6:90"
struct Step {
    int32_t count = 0;
    std::string value;
};
std::vector<Step> ReadSteps(std::string_view cell, char separator = ':');
// The value of the first step whose count is above `used`, else that of the last.
std::string StepAfter(std::string_view cell, int32_t used);

// The first number of "5" or "5,1".
int32_t ReadTarget(std::string_view cell);

}  // namespace game::cells
