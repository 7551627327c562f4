// What the rules share while they answer one request.
#pragma once

#include <algorithm>

#include "data/tables/cells.h"
#include "net/messages/reward/reward.h"
#include "net/messages/role/role.h"
#include "net/messages/stage/stage.h"
#include "net/messages/task/task.h"
#include "net/messages/turntable/turntable.h"
#include "services/rules/rules.h"

namespace services {

inline void Require(bool allowed, const char* reason) {
    if (!allowed) throw Refusal(reason);
}

// The reason for what no page would ask.
inline constexpr const char* kBadRequest = "请求无效";
inline constexpr const char* kAlreadyFetched = "奖励已经领取过了";

// A turn is played on a copy of the role, so a refusal undoes whatever was paid before it.
struct Turn {
    const Tables& tables;
    Role& role;
    const int32_t now;

    int32_t Number(GlobalType key) const;
    const CarLevelBean& TopLevel() const { return tables.carLevel.Get(role.topLevel); }
    // Local days from the time's day to today's: 0 on the same day, below 0 for a time after today, as when the clock
    // has been set back. By the local calendar, as on the pages.
    int64_t DaysSince(int32_t time) const;
    // A day's counts stand on that day and on every day before it, so that setting the clock back and forth again
    // gives no day more: only a later day starts them afresh.
    bool CountsStand(int32_t countedAt) const { return DaysSince(countedAt) <= 0; }
    // The latest time that has been counted: now, unless the clock has been set back since.
    int32_t CountedUntil() const { return std::max(now, role.paidUntil); }
    // Dates a count now, unless now is on a day before the count's, whose day it goes on counting.
    void DateCount(int32_t& countedAt) const;
    // From 0 to below `bound`.
    int32_t Roll(int32_t bound);
    void Count(QuestGoal goal);

    // These refuse when the player lacks the means.
    void Pay(const cells::Amount& price);
    void UseVideo();
    // A plain fetch gives 1; one after a video uses that up and gives the multiple.
    int32_t UseMultiple(int32_t fetchType, GlobalType multiple);

    void Grant(cells::Amount amount, int32_t multiple = 1);
    void Grant(cells::Item item, int32_t multiple = 1);
    // The amount, or the item when there is none.
    void GrantReward(const std::string& amount, const std::string& item, int32_t multiple = 1);
    void SpeedUp(int32_t seconds);
};

// board.cpp
SCResCarBuyMessage Buy(Turn&, const CSReqCarBuyMessage&);
SCResFreeCarFetchMessage FetchFreeCar(Turn&, const CSReqFreeCarFetchMessage&);
SCResFreeMoneyFetchMessage FetchFreeGold(Turn&, const CSReqFreeMoneyFetchMessage&);
SCResCarSellMessage Sell(Turn&, const CSReqCarSellMessage&);
Replies Move(Turn&, const CSReqCarMoveMessage&);
SCResCarLevelUpMessage LevelUp(Turn&, const CSReqCarLevelUpMessage&);
SCResCarUnlockRewardFetchMessage FetchUnlockReward(Turn&, const CSReqCarUnlockRewardFetchMessage&);
SCResCarBoxAddMessage AddTimedBox(Turn&, const CSReqCarBoxAddMessage&);
SCResCarBoxAddByItemMessage AddItemBox(Turn&, const CSReqCarBoxAddByItemMessage&);
SCResCarBoxOpenMessage OpenBox(Turn&, const CSReqCarBoxOpenMessage&);

// income.cpp
void PayIncome(Turn&);
void PayTimeAway(Turn&);
SCResRoleMoneyOfflineMessage OfflineIncome(const Role&);
SCResRoleMoneyOfflineFetchMessage FetchOfflineIncome(Turn&, const CSReqRoleMoneyOfflineFetchMessage&);
SCResAllCarSpeedUpAppMessage BuySpeedUp(Turn&, const CSReqAllCarSpeedUpAppMessage&);
SCResFetchDiamondRewardMessage FetchDiamonds(Turn&, const CSReqFetchDiamondRewardMessage&);
SCResStageRewardFetchMessage FetchStageReward(Turn&, const CSReqStageRewardFetchMessage&);
SCResVideoRewardTriggerMessage TriggerVideo(Turn&, const CSReqVideoRewardTriggerMessage&);
SCResVideoRewardReadyMessage ReadyVideo(Turn&, const CSReqVideoRewardReadyMessage&);
SCResVideoRewardFetchMessage FinishVideo(Turn&, const CSReqVideoRewardFetchMessage&);

// features.cpp
void BeginNewDay(Turn&);
void RestoreFreeSpins(Turn&);
SCResCheckinMessage SignIn(Turn&, const CSReqCheckinMessage&);
SCResFetchCheckinRewardMessage SignInAhead(Turn&, const CSReqFetchCheckinRewardMessage&);
SCResTaskInfoMessage ListTasks(Turn&, const CSReqTaskInfoMessage&);
SCResTaskRewardFetchMessage FetchTaskReward(Turn&, const CSReqTaskRewardFetchMessage&);
SCResSpecialEffectTaskInfoMessage ListEffects(Turn&, const CSReqSpecialEffectTaskInfoMessage&);
SCResBuySpecialEffectMessage ClaimEffect(Turn&, const CSReqBuySpecialEffectMessage&);
SCResSpecialEffectMessage WearEffect(Turn&, const CSReqSpecialEffectMessage&);
SCResGetLuckyTurnPageMessage ShowWheel(Turn&, const CSReqGetLuckyTurnPageMessage&);
SCResLuckyTurnRewardMessage Spin(Turn&, const CSReqLuckyTurnRewardMessage&);
SCResLuckyTurnRewardMultipleMessage MultiplyPrize(Turn&, const CSReqLuckyTurnRewardMultipleMessage&);
SCResNewbieGuideStepDoneMessage FinishGuide(Turn&, const CSReqNewbieGuideStepDoneMessage&);
SCResSetSloganMessage SetSlogan(Turn&, const CSReqSetSloganMessage&);

}  // namespace services
