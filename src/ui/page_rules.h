// Small rules that several pages share.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/delegate.h"
#include "data/tables/tables.h"
#include "prelude.h"

namespace platform {
class Label;
class Sprite;
class Widget;
}  // namespace platform

namespace game {

// The table row of the car of that level, which must exist.
const CarBean& CarOfLevel(int level);

// Empty and 0 for a tuning value that is missing; 0 also for one that is no number.
std::string GlobalText(GlobalType key);
int GlobalNumber(GlobalType key);

// Local days from that attribute's day to the server's present one: below 0 for a day after it, as when the clock
// has been set back.
int64_t DaysSince(RoleAttrType time);
// A day before that of the last sign-in has had its sign-ins, as the server counts them.
bool SignedInToday();
// A daily count, which stands on the day of its time and, as the server counts, on every day before it.
int CountToday(RoleAttrType count, RoleAttrType time);
// After the clock was set back the server pays nothing timed, neither income nor speed-up nor box, until the clock is
// back at the time it had counted.
bool IncomeHeld();
// Seconds of speed-up that the server will pay, which do not run out while the income is held.
int SpeedUpLeft();

// A table cell such as "2:50": a currency or an item, and how much of it.
struct RewardPair {
    int type = 0;
    std::string amount;

    // Nothing for a cell of another form.
    static std::optional<RewardPair> Read(std::string_view cell, char separator = ':');
    static std::optional<RewardPair> Of(const QuestBean& quest);

    MoneyType Currency() const { return static_cast<MoneyType>(type); }
    void Show(Sprite& currency, Label& number) const;
};

std::string GainedText(std::string_view name, std::string_view amount = {});

// Stretches the banner's area over the screen and asks for the page banner.
void ShowPageBanner(Widget& area);
// Shows a reward video, and calls back if it was watched to the end.
void AfterVideo(const Tracked* owner, Action watched);

// Of a list such as "3:60,6:90", the values of the entries whose count is above `used`, and of the last entry. The
// first is the tier in force. Malformed entries are passed over.
std::vector<std::string> TiersAfter(std::string_view list, int used);
// The price in force in a tuning value such as "3:2@20,10:2@30".
std::optional<RewardPair> TierPrice(GlobalType key, int used);

}  // namespace game
