/*
 * Turns cell texts into typed values. Most readers split the cell with Cut and then parse the
 * second part in their own way.
 */
#include "data/tables/cells.h"

#include <algorithm>

#include "base/text.h"

namespace game::cells {
namespace {

// The number before the separator, and the text after it.
Step Cut(std::string_view cell, char separator) {
    // Only the first separator counts: "2:10:5" gives 2 and "10:5", and the caller judges the
    // rest.
    const size_t at = cell.find(separator);
    if (at == std::string_view::npos) throw text::FormatError(fmt::format("\"{}\" lacks a \"{}\"", cell, separator));
    return {text::Parse<int32_t>(cell.substr(0, at)), std::string(cell.substr(at + 1))};
}

}  // namespace

Amount ReadAmount(std::string_view cell, char separator) {
    const auto [currency, digits] = Cut(cell, separator);
    // Checked here because Money accepts an empty text and stays zero.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
        throw text::FormatError(fmt::format("\"{}\" is not a valid amount", digits));
    }
    return {static_cast<MoneyType>(currency), Money(digits)};
}

Item ReadItem(std::string_view cell) {
    const auto [id, count] = Cut(cell, ':');
    return {id, text::Parse<int32_t>(count)};
}

Range ReadRange(std::string_view cell) {
    const auto [first, last] = Cut(cell, ',');
    const Range range{first, text::Parse<int32_t>(last)};
    if (range.first > range.last) throw text::FormatError(fmt::format("the range \"{}\" runs backwards", cell));
    return range;
}

std::vector<Step> ReadSteps(std::string_view cell, char separator) {
    std::vector<Step> steps;
    for (const std::string& step : text::Split(cell, ',')) steps.push_back(Cut(step, separator));
    return steps;
}

std::string StepAfter(std::string_view cell, int32_t used) {
    const std::vector<Step> steps = ReadSteps(cell);
    // The search leaves out the last step, so a miss lands on it. With "3:60,6:90", 2 used gives
    // "60", while 3 or 9 used gives "90".
    return std::find_if(steps.begin(), steps.end() - 1, [&](const Step& step) { return step.count > used; })->value;
}

// Without a comma, find returns npos and substr keeps the whole text.
int32_t ReadTarget(std::string_view cell) { return text::Parse<int32_t>(cell.substr(0, cell.find(','))); }

}  // namespace game::cells
