#include "services/rules/turn.h"

#include <algorithm>

#include "base/clock.h"
#include "base/text.h"

namespace services {
namespace {

// The client predicts gold by a timer of its own, which can be this far ahead of ours.
constexpr int32_t kPredictionLeadSeconds = 2;
// A speed-up skews that prediction until the heartbeat after its end.
constexpr int32_t kSpeedUpEchoSeconds = 25;

int32_t AsCount(const Money& amount) {
    return amount > INT32_MAX ? INT32_MAX : text::Parse<int32_t>(amount.getStringValue());
}

// What the player was shown as affordable must not be refused, so a shortfall within the prediction's lead is let
// off. A prediction moves once a second at most, and so does this.
void PayGold(Turn& turn, const Money& price) {
    Role& role = turn.role;
    if (role.gold < price) {
        Money predicted = GoldPerSecond(turn.tables, role) *= kPredictionLeadSeconds;
        if (turn.now - kSpeedUpEchoSeconds < role.speedUpEndsAt) predicted *= turn.Number(GlobalType::SpeedAddMoney);
        Require(role.roundedUpAt != turn.now && (predicted += role.gold) >= price, "金币不足");
        role.roundedUpAt = turn.now;
    }
    role.gold -= price;
}

}  // namespace

int32_t Turn::Number(GlobalType key) const { return text::Parse<int32_t>(tables.Global(key)); }

int64_t Turn::DaysSince(int32_t time) const { return Clock::LocalDay(now) - Clock::LocalDay(time); }

void Turn::DateCount(int32_t& countedAt) const {
    if (DaysSince(countedAt) >= 0) countedAt = now;
}

// A 64-bit linear congruential generator, of which only the high half is used.
int32_t Turn::Roll(int32_t bound) {
    const uint64_t state = static_cast<uint64_t>(role.chance) * 6364136223846793005u + 1442695040888963407u;
    role.chance = static_cast<int64_t>(state);
    return static_cast<int32_t>((state >> 32) * static_cast<uint64_t>(bound) >> 32);
}

void Turn::Count(QuestGoal goal) {
    const auto found = std::ranges::find(role.tallies, goal, &Tally::goal);
    Tally& tally = found != role.tallies.end() ? *found : role.tallies.emplace_back(Tally{goal});
    ++tally.today;
    ++tally.total;
}

void Turn::Pay(const cells::Amount& price) {
    if (price.currency == MoneyType::Gold) return PayGold(*this, price.value);
    Require(price.value <= role.crystals, "钻石不足");
    role.crystals -= AsCount(price.value);
}

void Turn::UseVideo() {
    Require(role.video == VideoState::Watched, "请先看完视频");
    role.video = VideoState::None;
}

int32_t Turn::UseMultiple(int32_t fetchType, GlobalType multiple) {
    if (FetchType{fetchType} == FetchType::Plain) return 1;
    Require(FetchType{fetchType} == FetchType::Video, kBadRequest);
    UseVideo();
    return Number(multiple);
}

void Turn::Grant(cells::Amount amount, int32_t multiple) {
    amount.value *= multiple;
    if (amount.currency == MoneyType::Gold) {
        role.gold += amount.value;
    } else {
        role.crystals = AsCount(amount.value += role.crystals);
    }
}

void Turn::Grant(cells::Item item, int32_t multiple) {
    const ItemBean& row = tables.item.Get(item.id);
    if (ItemKind{row.type} == ItemKind::SpeedUp) {
        SpeedUp(text::Parse<int32_t>(row.itemData) * item.count * multiple);
    } else {
        role.AddItems(item.id, int64_t{item.count} * multiple);
    }
}

void Turn::GrantReward(const std::string& amount, const std::string& item, int32_t multiple) {
    if (!amount.empty()) {
        Grant(cells::ReadAmount(amount), multiple);
    } else if (!item.empty()) {
        Grant(cells::ReadItem(item), multiple);
    }
}

// Time already paid for cannot be sped up, so a speed-up bought while the clock is set back starts where the pay does.
void Turn::SpeedUp(int32_t seconds) {
    role.speedUpEndsAt = std::max({role.speedUpEndsAt, now, role.paidUntil}) + seconds;
}

}  // namespace services
