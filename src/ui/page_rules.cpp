/*
 * Works out what pages show from the role's attributes and the tuning tables, and wraps the calls
 * for ads. Timed rules compare the server's present time with stored attributes, by local day or
 * by second. Rewards and prices are text cells that RewardPair::Read takes apart, for quests as
 * well as for the tiers of a list.
 */
#include "ui/page_rules.h"

#include <algorithm>

#include "base/clock.h"
#include "base/text.h"
#include "data/app_data.h"
#include "data/data_manager.h"
#include "ui/ad_play_type.h"
#include "ui/base_ctrl.h"
#include "ui/text_tips.h"
#include "widgets/label.h"
#include "widgets/sprite.h"

namespace game {

const CarBean& CarOfLevel(int level) {
    return DataManager::INSTANCE.carContainer().GetCarBean(AppData::GetCarIdByLevel(level));
}

std::string GlobalText(GlobalType key) {
    const GlobalBean* row = AppData::GetGlobalConfigByKey(key);
    return row ? row->value : "";
}

int GlobalNumber(GlobalType key) { return text::TryParse<int>(GlobalText(key)).value_or(0); }

int64_t DaysSince(RoleAttrType time) {
    // Counts midnights, not spans of 24 hours: from 23:59 to 00:01 is 1.
    return Clock::LocalDay(AppData::ServerTimeNow()) - Clock::LocalDay(AppData::GetRoleAttrCount(time));
}

bool SignedInToday() { return DaysSince(RoleAttrType::SignInLastTime) <= 0; }

int CountToday(RoleAttrType count, RoleAttrType time) {
    return DaysSince(time) <= 0 ? AppData::GetRoleAttrCount(count) : 0;
}

bool IncomeHeld() { return AppData::ServerTimeNow() < AppData::GetRoleAttrCount(RoleAttrType::IncomeHeldUntil); }

int SpeedUpLeft() {
    // While the income is held, time counts from the end of the hold. At 100, held until 160 with
    // the speed-up ending at 220, 60 are left, and still 60 at 150. Once it is over the result is
    // 0 or below.
    const int from = std::max(AppData::ServerTimeNow(), AppData::GetRoleAttrCount(RoleAttrType::IncomeHeldUntil));
    return AppData::GetRoleAttrCount(RoleAttrType::AddSpeedUpEndTime) - from;
}

std::optional<RewardPair> RewardPair::Read(std::string_view cell, char separator) {
    const std::vector<std::string> fields = text::Split(cell, separator);
    // Only the type must be a number; the amount stays text, and further fields are ignored.
    const auto type = fields.size() >= 2 ? text::TryParse<int>(fields[0]) : std::nullopt;
    if (!type) return std::nullopt;
    return RewardPair{*type, fields[1]};
}

std::optional<RewardPair> RewardPair::Of(const QuestBean& quest) {
    // The item cell counts only when the resource cell is empty.
    return Read(quest.rewardsRes.empty() ? quest.rewardsItem : quest.rewardsRes);
}

void RewardPair::Show(Sprite& currency, Label& number) const {
    currency.SetSpriteName(AppData::GetMoenySpName(Currency()));
    number.SetText(amount);
}

std::string GainedText(std::string_view name, std::string_view amount) {
    return fmt::format(UI_TEXT_TIPS::UI_TIPS_GETRES, name, amount);
}

void ShowPageBanner(Widget& area) {
    BaseCtrl::SetAnchor(area, AnchorType::Width);
    BaseCtrl::LoadAdByType(AdPlayType::Banner);
}

void AfterVideo(const Tracked* owner, Action watched) {
    const auto ended = [watched = std::move(watched)](bool completed) {
        if (completed) watched();
    };
    BaseCtrl::LoadAdByType(AdPlayType::RewardVideo, {owner, ended});
}

std::vector<std::string> TiersAfter(std::string_view list, int used) {
    const std::vector<std::string> entries = text::Split(list, ',');
    std::vector<std::string> values;
    for (const std::string& entry : entries) {
        const auto tier = RewardPair::Read(entry);
        // For "3:60,6:90", 3 used gives just "90", as 3 is not above 3. With 10 used the last
        // entry still stands, recognised by its address in the list.
        if (tier && (tier->type > used || &entry == &entries.back())) values.push_back(tier->amount);
    }
    return values;
}

std::optional<RewardPair> TierPrice(GlobalType key, int used) {
    for (const std::string& tier : TiersAfter(GlobalText(key), used)) {
        // With 3 used, "3:2@20,10:2@30" leaves "2@30", which is 30 of type 2. A tier that does not
        // read as a price gives way to the next.
        if (const auto price = RewardPair::Read(tier, '@')) return price;
    }
    return std::nullopt;
}

}  // namespace game
