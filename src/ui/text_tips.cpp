/*
 * Turns numbers and times into the texts the interface shows, counting negative times as zero.
 */
#include "ui/text_tips.h"

#include <algorithm>

namespace game {

std::string UI_TEXT_TIPS::NumberToBig(int num) {
    constexpr const char* kNumerals[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    return num >= 0 && num <= 9 ? kNumerals[num] : std::to_string(num);
}

std::string UI_TEXT_TIPS::SecondToHMS(int seconds) {
    seconds = std::max(seconds, 0);
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

std::string UI_TEXT_TIPS::TimeToMinSecond(int time) {
    // The unit changes at the hour: 3599 gives "59:59", and 3600 becomes 60 minutes and gives
    // "01:00".
    const int units = time < 3600 ? std::max(time, 0) : time / 60;
    return fmt::format("{:02}:{:02}", units / 60, units % 60);
}

}  // namespace game
