/*
 * Carries the server's clock forward between syncs and looks up role, item and configuration data.
 * A sync stores the server's stamp beside the local running time, and later reads add the time
 * elapsed since. A heartbeat also supplies the milliseconds and the run time, and announces a
 * change of day. Until the first sync the device's clock stands in, but runTs needs a heartbeat.
 * Counts read as 0 while their data is absent, and amounts of money are handled as decimal text.
 */
#include "data/app_data.h"

#include <algorithm>
#include <ctime>

#include "base/clock.h"
#include "core/debugger.h"
#include "core/event_manager.h"
#include "core/utils.h"
#include "data/data_manager.h"
#include "engine/time.h"

namespace game {
namespace {

// The first entry of the list whose key field holds the key, or null.
template <class Entry>
Entry* FindEntry(std::vector<Entry>& list, int32_t Entry::*field, auto key) {
    // The cast lets enum keys and plain ids share this search. The pointer returned leads into the
    // vector, so it must not be kept across a change to the list.
    const auto found = std::ranges::find(list, static_cast<int32_t>(key), field);
    return found == list.end() ? nullptr : &*found;
}

RoleAttrItem* FindAttribute(RoleAttrType type) {
    return AppData::roleInfo ? FindEntry(AppData::roleInfo->attrList, &RoleAttrItem::type, type) : nullptr;
}

std::string ByCurrency(MoneyType type, const char* gold, const char* crystal) {
    return type == MoneyType::Gold ? gold : type == MoneyType::Crystal ? crystal : "";
}

float RealTime() { return static_cast<float>(Time::RealNow()); }

}  // namespace

void AppData::SetUserName(std::string_view name) { _userName = Utils::md5(name); }

// Times on the wire are 32 bits wide, and wrap around.
int AppData::ServerTimeNow() {
    // A stamp of 0 means that no sync has happened yet.
    if (_server_ts == 0) return static_cast<int>(Clock::UnixSeconds());
    // The fractions are added before the cut to whole seconds: stamp 1000, 2.7 s elapsed and 0.4 s
    // past the sync give 1003, not 1002. The stamp stays out of the float sum, which could not
    // hold it exactly.
    return static_cast<int>(_server_ts + static_cast<int64_t>(RealTime() - realtimeSinceStartup + secondsPastSync));
}

int AppData::runTs() {
    if (!heart_msg) throw std::logic_error("the server's run time is unknown before its first heartbeat");
    const float milliseconds = static_cast<float>(heart_msg->runTs) + (RealTime() - realtimeSinceStartup) * 1000;
    // By way of 64 bits, because a float too large for int has no defined conversion, whereas the
    // narrowing from int64_t wraps.
    return static_cast<int>(static_cast<int64_t>(milliseconds));
}

void AppData::UpdateServerTimeNow(int now) {
    // The heartbeat overload calls this one with the lock already held, so the mutex must be
    // recursive.
    const std::scoped_lock lock(m_lockObj);
    _server_ts = now;
    realtimeSinceStartup = RealTime();
    // A bare stamp has no milliseconds, so the fraction of an earlier heartbeat must not linger.
    secondsPastSync = 0;
}

void AppData::UpdateServerTimeNow(const GCResHeartMessage& _msg) {
    const std::scoped_lock lock(m_lockObj);
    // The time the server told last: our own clock may already have carried that past midnight. Before the first,
    // the device's clock.
    const int previous = _server_ts == 0 ? ServerTimeNow() : _server_ts;
    heart_msg = std::make_shared<GCResHeartMessage>(_msg);
    heartStartFlag = true;
    UpdateServerTimeNow(heart_msg->currTs);
    // Without its milliseconds our clock would run up to a second behind the server's, and a speed-up granted now
    // would show a second more than it has.
    secondsPastSync = std::clamp<float>(heart_msg->currMs, 0, 999) / 1000;
    // Any difference in day counts, including a step backwards.
    if (CheckTimeIsSameDay(previous, _server_ts)) return;
    Debugger::Log("又是新的一天！！！");
    EventManager::Brocast(EventConst::EVENT_DAY_OVER_DAY);
}

LocalDateTime AppData::ConvertToDateTime(int timeStamp) {
    // The zone offset is added by hand and gmtime_r then shifts nothing more: stamp 0 at UTC+8
    // gives 1970-01-01 08:00:00. The 64-bit sum cannot overflow near the ends of int.
    const time_t local = int64_t{timeStamp} + Clock::ZoneOffset(timeStamp);
    tm parts{};
    gmtime_r(&local, &parts);
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

bool AppData::CheckTimeIsSameDay(int time1, int time2) { return Clock::LocalDay(time1) == Clock::LocalDay(time2); }

int AppData::GetRoleAttrCount(RoleAttrType type) {
    const RoleAttrItem* attribute = FindAttribute(type);
    return attribute ? attribute->value : 0;
}

void AppData::SetRoleAttrCount(RoleAttrType type, int num) {
    // Only overwrites: an attribute the role lacks is not added.
    if (RoleAttrItem* attribute = FindAttribute(type)) attribute->value = num;
}

int AppData::GetRoleResCount(MoneyType type) {
    const RoleResItem* resource = roleInfo ? FindEntry(roleInfo->resList, &RoleResItem::type, type) : nullptr;
    return resource ? resource->value : 0;
}

int AppData::GetItemCount(int itemId) {
    const ItemInfo* stack = itemInfo ? FindEntry(itemInfo->items, &ItemInfo::itemId, itemId) : nullptr;
    return stack ? stack->itemNum : 0;
}

const GlobalBean* AppData::GetGlobalConfigByKey(GlobalType type) {
    return DataManager::INSTANCE.globalContainer().Find(static_cast<int32_t>(type));
}

std::string AppData::GetGoldShowStr(std::string_view numstr) { return Money(numstr).Tips(); }

std::string AppData::GetMoneyNeed(std::string_view normal, int rate, int buycnt) {
    return GrownPrice(Money(normal), rate, buycnt).getStringValue();
}

bool AppData::CheckString(std::string_view have, std::string_view need) {
    // Without leading zeros the longer number is the larger, so "100" covers "99" with no digit
    // read. Both texts must be plain digits in that form.
    if (have.size() != need.size()) return have.size() > need.size();
    for (size_t i = 0; i < have.size(); ++i) {
        const int difference = text::Parse<int>(have.substr(i, 1)) - text::Parse<int>(need.substr(i, 1));
        // The first differing digit decides: "120" against "115" is settled by 2 over 1. Equal
        // amounts fall through to true.
        if (difference != 0) return difference > 0;
    }
    return true;
}

std::string AppData::GetMoenySpName(MoneyType moneyType) { return ByCurrency(moneyType, "shop07", "shop09"); }
std::string AppData::GetMonTexName(MoneyType moneyType) { return ByCurrency(moneyType, "jbtb", "zstb"); }
std::string AppData::GetMoenyName(MoneyType moneyType) { return ByCurrency(moneyType, "金币", "钻石"); }

}  // namespace game
