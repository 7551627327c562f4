#include "services/rules/rules.h"

#include <fmt/core.h>

#include "net/messages/buff/buff.h"
#include "net/messages/item/item.h"
#include "net/messages/login/login.h"
#include "services/rules/turn.h"

namespace services {
namespace {

constexpr int64_t kStartingGold = 600;

// The client reacts to each attribute as it reads it, so a speed-up's end comes after its start and count, and after
// the time until which nothing timed is paid.
constexpr std::pair<RoleAttrType, int32_t Role::*> kAttributes[] = {
    {RoleAttrType::OpenCarLevel, &Role::topLevel},
    {RoleAttrType::SignInGroup, &Role::signInGroup},
    {RoleAttrType::SignInDays, &Role::signInDays},
    {RoleAttrType::SignInLastTime, &Role::signedInAt},
    {RoleAttrType::SignInVideoTime, &Role::videoSignedInAt},
    {RoleAttrType::TurnTableCount, &Role::paidSpins},
    {RoleAttrType::Diamond_Reward_Last_Ts, &Role::diamondsAt},
    {RoleAttrType::Diamond_Reward_Count, &Role::diamondClaims},
    {RoleAttrType::Car_Effect_Id, &Role::effectId},
    {RoleAttrType::IncomeHeldUntil, &Role::heldUntil},
    {RoleAttrType::AddSpeedUpStartTime, &Role::speedUpAt},
    {RoleAttrType::AddSpeedUpCount, &Role::speedUps},
    {RoleAttrType::AddSpeedUpEndTime, &Role::speedUpEndsAt},
    {RoleAttrType::GuideComplete, &Role::guideDone},
    {RoleAttrType::TongGuanMaxLevel, &Role::clearedStage},
};

// All of them, or those that differ from `before`.
std::vector<RoleAttrItem> Attributes(const Role& role, const Role* before = nullptr) {
    std::vector<RoleAttrItem> attributes;
    for (const auto& [type, field] : kAttributes) {
        // At midnight the client clears its own count of claims, so a new claim always restates it.
        const bool restated = before && field == &Role::diamondClaims && role.diamondsAt != before->diamondsAt;
        if (!before || restated || role.*field != before->*field) attributes.emplace_back(type, role.*field);
    }
    return attributes;
}

std::vector<RoleResItem> Resources(const Role& role) { return {RoleResItem(MoneyType::Crystal, role.crystals)}; }

Replies DescribeRole(Turn& turn, const CSReqRoleInfoMessage&) {
    const Role& role = turn.role;
    Replies replies;
    replies.Add(SCResRoleInfoMessage(role.id, role.name, Attributes(role), Resources(role),
                                     std::vector<RoleExtendAttrItem>(), "", role.slogan, role.adSource));
    replies.Add(SCResCarInfoListMessage(
        role.cars, role.gold.ToInfoList(), GoldPerSecond(turn.tables, role).ToInfoList(), role.goldPurchases,
        role.crystalPurchases, std::vector<MoneyInfo>(), role.timedBoxes, role.itemBoxes));
    replies.Add(OfflineIncome(role));
    replies.Add(SCResItemInfoMessage(role.items));
    replies.Add(SCResBuffListMessage(role.id, std::vector<BuffInfo>()));
    replies.Add(SCResAdPushOrderInfoMessage());
    replies.Add(SCResOnlineGiftInfoMessage());
    replies.Add(SCResRoleInfoEndMessage());
    return replies;
}

Replies Heartbeat(Turn&, const CGReqHeartMessage&) { return {}; }

template <class Reply, class Request>
bool TryRule(Reply (*rule)(Turn&, const Request&), Turn& turn, const Message& request, Replies& replies) {
    if (request.getId() != Request::kId) return false;
    replies.Add(rule(turn, request.As<Request>()));
    return true;
}

// Each rule names its request by its parameter.
Replies Answer(Turn& turn, const Message& request) {
    Replies replies;
    const auto tryRules = [&](auto... rules) { return (TryRule(rules, turn, request, replies) || ...); };
    Require(tryRules(Heartbeat, DescribeRole, Buy, FetchFreeCar, FetchFreeGold, Sell, Move, LevelUp, FetchUnlockReward,
                     AddTimedBox, AddItemBox, OpenBox, FetchOfflineIncome, BuySpeedUp, FetchDiamonds, FetchStageReward,
                     TriggerVideo, ReadyVideo, FinishVideo, SignIn, SignInAhead, ListTasks, FetchTaskReward,
                     ListEffects, ClaimEffect, WearEffect, ShowWheel, Spin, MultiplyPrize, FinishGuide, SetSlogan),
            "暂不支持这个功能");
    return replies;
}

void PushItems(const Role& before, const Role& role, Replies& pushes) {
    std::vector<ItemInfo> added, changed;
    for (const ItemInfo& stack : role.items) {
        if (before.ItemCount(stack.itemId) == 0) added.push_back(stack);
    }
    for (const ItemInfo& stack : before.items) {
        const int32_t count = role.ItemCount(stack.itemId);
        if (count != stack.itemNum) changed.emplace_back(stack.itemId, count);
    }
    if (!added.empty()) pushes.Add(SCResItemAddMessage(added, 0, 0));
    if (!changed.empty()) pushes.Add(SCResItemChangeMessage(changed));
}

// No rule sends a push: they follow from the difference, so none can be forgotten.
Replies Pushes(const Tables& tables, const Role& before, const Role& role, bool restateGold) {
    Replies pushes;
    if (const auto attributes = Attributes(role, &before); !attributes.empty()) {
        pushes.Add(SCResRoleAttrChangeMessage(role.id, attributes, std::vector<RoleExtendAttrItem>()));
    }
    if (role.crystals != before.crystals) pushes.Add(SCResRoleResourceChangeMessage(role.id, Resources(role), 0, 0));
    PushItems(before, role, pushes);

    const Money output = GoldPerSecond(tables, role);
    const bool newOutput = output.compareTo(GoldPerSecond(tables, before)) != 0;
    if (newOutput) pushes.Add(SCResRoleMoneyOutputChangeMessage(role.id, output.ToInfoList()));
    // The client applies its current rate to all the time since the last push, so a new rate needs one too.
    if (restateGold || newOutput || role.speedUpEndsAt != before.speedUpEndsAt ||
        role.gold.compareTo(before.gold) != 0) {
        pushes.Add(SCResRoleMoneyChangeMessage(role.id, role.gold.ToInfoList(), 0, 0));
    }
    return pushes;
}

Replies PlayTurn(const Tables& tables, Role& role, int32_t now, bool restateGold, auto act) {
    Role next = role;
    Turn turn{tables, next, now};
    // Income alone needs no push, since the client predicts it.
    PayIncome(turn);
    const Role before = next;
    // The client predicts nothing timed until the clock is back where it was.
    if (now < next.paidUntil) next.heldUntil = next.paidUntil;
    BeginNewDay(turn);
    RestoreFreeSpins(turn);
    Replies answer = act(turn);

    Replies replies = Pushes(tables, before, next, restateGold);
    replies.Add(std::move(answer));
    role = std::move(next);
    return replies;
}

}  // namespace

Role NewRole(const Tables& tables, int64_t id, int64_t seed, int32_t now) {
    Role role;
    role.id = id;
    role.name = fmt::format("车手{}", id);
    role.chance = seed;
    role.gold = Money(kStartingGold);
    role.paidUntil = now;
    role.AddCar(1, 1);
    Arrive(tables, role, now);
    return role;
}

void Arrive(const Tables& tables, Role& role, int32_t now) {
    Turn turn{tables, role, now};
    PayTimeAway(turn);
    BeginNewDay(turn);
    // The page that offers these does not come back after a login.
    while (!role.unclaimedLevels.empty()) FetchUnlockReward(turn, CSReqCarUnlockRewardFetchMessage(FetchType::Plain));
    role.lastLoginAt = now;
}

Replies Play(const Tables& tables, Role& role, const Message& request, int32_t now) {
    // Each heartbeat puts the client's prediction right.
    const bool restateGold = request.getId() == CGReqHeartMessage::kId;
    return PlayTurn(tables, role, now, restateGold, [&](Turn& turn) { return Answer(turn, request); });
}

Replies Change(const Tables& tables, Role& role, const std::function<void(Role&)>& change, int32_t now) {
    return PlayTurn(tables, role, now, false, [&](Turn& turn) {
        change(turn.role);
        return Replies();
    });
}

}  // namespace services
