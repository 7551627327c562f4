/*
 * Turns raw input and table rows into what the race works with: a press or release, lists of block
 * ids, a level's top speed and the revive rules. Revive rules are parsed once into a list, and
 * Allows then searches that list by level. Bad cells and rules are dropped rather than thrown on.
 */
#include "race/race_rules.h"

#include "base/text.h"
#include "core/debugger.h"
#include "data/data_manager.h"
#include "engine/input.h"

namespace game {
namespace {

// A row's only texts are its block cells.
std::vector<int32_t> BlocksOf(const auto& row) {
    std::vector<int32_t> blocks;
    ForEachField(row, [&]<class Field>(std::string_view, const Field& cell) {
        // The choice falls on the field's type, not its name, so a new text column in these rows
        // would be read as a block too.
        if constexpr (std::same_as<Field, std::string>) BeanEx::ParseBlock(cell, blocks);
    });
    return blocks;
}

bool FirstTouchIs(TouchPhase phase) { return !Input::Touches().empty() && Input::Touches()[0].phase == phase; }

}  // namespace

Steering ReadSteering() {
    // Press is tested first, so a frame that holds both a press and a release counts as a press.
    if (Input::MousePressed(Input::kLeftButton) || FirstTouchIs(TouchPhase::Began)) return Steering::Press;
    if (Input::MouseReleased(Input::kLeftButton) || FirstTouchIs(TouchPhase::Ended)) return Steering::Release;
    return Steering::None;
}

// The first finger holds the left button down for as long as it touches.
bool FingerIsDown() { return Input::MouseHeld(Input::kLeftButton); }

std::vector<int32_t> BeanEx::GetBlocks(const RoadBean& road) { return BlocksOf(road); }
std::vector<int32_t> BeanEx::GetBlocks(const GridgroupBean& group) { return BlocksOf(group); }

void BeanEx::ParseBlock(std::string_view cell, std::vector<int32_t>& blocks) {
    if (const auto id = text::TryParse<int32_t>(cell)) blocks.push_back(*id);
}

float MapNormalSpeed::GetSpeed(int mapLevel) const {
    return BeanEx::GetSpeedMax(DataManager::INSTANCE.roadContainer().GetRoadBean(mapLevel));
}

std::vector<RaceNormalReiviveData> RaceNormalReiviveData::Parse(std::string_view rules) {
    std::vector<RaceNormalReiviveData> parsed;
    for (const std::string& rule : text::Split(rules, ';', text::Empties::Drop)) {
        const std::vector<std::string> cells = text::Split(rule, ',');
        const auto number = [&](size_t i) {
            // A missing cell reads as no number, so "15,75" ends in the log and not past the end
            // of the list. Cells after the third are ignored.
            return i < cells.size() ? text::TryParse<int32_t>(cells[i]) : std::nullopt;
        };
        if (number(0) && number(1) && number(2)) {
            parsed.push_back({*number(0), *number(1), *number(2)});
        } else {
            Debugger::LogError(fmt::format("the revive rule \"{}\" is not three numbers", rule));
        }
    }
    return parsed;
}

bool RaceNormalReiviveData::Allows(const std::vector<RaceNormalReiviveData>& rules, int mapLevel, int progress) {
    // Both ends belong to the range. With "15,75,40", level 75 may revive at 40 percent but not at
    // 39, and level 14 finds no rule and is refused.
    const auto rule = std::ranges::find_if(
        rules, [&](const auto& each) { return each.minMapLevel <= mapLevel && mapLevel <= each.maxMapLevel; });
    return rule != rules.end() && progress >= rule->rate;
}

}  // namespace game
