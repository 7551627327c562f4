// Where gold and diamonds come from: time, speed-ups, races and videos.
#include <algorithm>

#include "base/text.h"
#include "data/tables/stage_reward.h"
#include "services/rules/turn.h"

namespace services {
namespace {

// A shorter absence, such as a lost connection, is paid without a popup.
constexpr int32_t kShortestAbsence = 60;
// PayTimeAway pays at most these 7200 seconds, so eight hours away earn the same as two.
constexpr int32_t kLongestPaidAbsence = 2 * 60 * 60;
constexpr int32_t kOfflineVideoMultiple = 2;
constexpr int32_t kOfflineBonusPercent = 50;

// What the board has earned since it was last paid. A clock that was set back earns nothing, and keeps the time paid
// for, so that putting it right again does not pay that time twice.
Money TakeEarnings(Turn& turn, int32_t mostSeconds) {
    Role& role = turn.role;
    if (turn.now <= role.paidUntil) return Money();
    const int32_t seconds = std::min(turn.now - role.paidUntil, mostSeconds);
    // The part of the paid seconds that falls under the speed-up, or 0 if that ended before
    // paidUntil. With paidUntil 1000, now 1100 and an end at 1030 it is 30 of the 100 seconds.
    const int32_t spedUp = std::clamp(role.speedUpEndsAt - role.paidUntil, 0, seconds);
    // Moves up to now even when mostSeconds cut the pay, so time beyond the cap is lost, not paid
    // later.
    role.paidUntil = turn.now;

    Money earnings = GoldPerSecond(turn.tables, role);
    Money extra = earnings;
    extra.multiply(spedUp).multiply(turn.Number(GlobalType::SpeedAddMoney) - 1);
    // At 10 gold a second, with 30 of 100 seconds sped up and a multiple of 2, this is 1000 + 300
    // = 1300.
    return earnings.multiply(seconds).add(extra);
}

// Refuses a step that is repeated or out of order. TriggerVideo sets Triggered, ReadyVideo and
// FinishVideo move on from there to Watched, and Turn::UseVideo turns Watched back to None, so one
// video pays for one reward.
void AdvanceVideo(Role& role, VideoState from, VideoState to) {
    Require(role.video == from, "视频还没有开始");
    role.video = to;
}

}  // namespace

Money GoldPerSecond(const Tables& tables, const Role& role) {
    Money sum;
    for (const CarInfo& car : role.cars) sum += cells::ReadAmount(tables.car.Get(car.carTplId).outputMoney).value;
    return sum;
}

// There is no real cap here. PlayTurn calls this before a rule acts, so a car bought or sold now
// changes only the income from now on.
void PayIncome(Turn& turn) { turn.role.gold += TakeEarnings(turn, INT32_MAX); }

void PayTimeAway(Turn& turn) {
    // Chosen before TakeEarnings runs, because that moves paidUntil up to now and a long absence
    // would then look like 0 seconds.
    Money& purse = turn.now - turn.role.paidUntil < kShortestAbsence ? turn.role.gold : turn.role.offlineGold;
    purse += TakeEarnings(turn, kLongestPaidAbsence);
}

SCResRoleMoneyOfflineMessage OfflineIncome(const Role& role) {
    return {role.offlineGold > 0 ? role.offlineGold.ToInfoList() : std::vector<MoneyInfo>(), kOfflineBonusPercent};
}

SCResRoleMoneyOfflineFetchMessage FetchOfflineIncome(Turn& turn, const CSReqRoleMoneyOfflineFetchMessage& request) {
    Money amount = turn.role.offlineGold;
    Require(amount > 0, "没有离线收益");
    switch (FetchType{request.fetchType}) {
        case FetchType::Plain: break;
        case FetchType::Video:
            turn.UseVideo();
            amount *= kOfflineVideoMultiple;
            break;
        case FetchType::Paid:
            turn.Pay(cells::ReadAmount(turn.tables.Global(GlobalType::OffLineSpend)));
            // The factor is 1.5 and needs the floating-point division: in whole numbers 150 / 100
            // is 1 and the bonus would be lost. 1000 gold becomes 1500.
            amount *= (100 + kOfflineBonusPercent) / 100.0;
            break;
        default: throw Refusal(kBadRequest);
    }
    turn.role.offlineGold.setMinValue();
    turn.role.gold += amount;
    return SCResRoleMoneyOfflineFetchMessage(amount.ToInfoList());
}

SCResAllCarSpeedUpAppMessage BuySpeedUp(Turn& turn, const CSReqAllCarSpeedUpAppMessage& request) {
    Role& role = turn.role;
    // A count from an earlier day is read as 0 here but not cleared, which is why the new one is
    // stored as used + 1: a stale 3 becomes 1.
    const int32_t used = turn.CountsStand(role.speedUpAt) ? role.speedUps : 0;
    Require(used < turn.Number(GlobalType::AddSpeedUpDayTimes), "今天的加速次数已用完");
    if (Payment{request.typeId} == Payment::Video) {
        turn.UseVideo();
    } else {
        Require(Payment{request.typeId} == Payment::Crystal, kBadRequest);
        // The number bought before this one, 0 for the day's first, picks both the price here and
        // the seconds below.
        turn.Pay(cells::ReadAmount(cells::StepAfter(turn.tables.Global(GlobalType::SpeedAddCost), used), '@'));
    }
    turn.SpeedUp(text::Parse<int32_t>(cells::StepAfter(turn.tables.Global(GlobalType::AddSpeedUpSeconds), used)));
    turn.DateCount(role.speedUpAt);
    role.speedUps = used + 1;
    turn.Count(QuestGoal::SpeedUps);
    return {};
}

SCResFetchDiamondRewardMessage FetchDiamonds(Turn& turn, const CSReqFetchDiamondRewardMessage&) {
    Role& role = turn.role;
    const auto amounts = cells::ReadSteps(turn.tables.Global(GlobalType::Diamond_Reward_PerCountStr), '@');
    const int32_t claims = turn.CountsStand(role.diamondsAt) ? role.diamondClaims : 0;
    // The second bound keeps amounts[claims] inside the list when the table allows more claims
    // than it has steps.
    Require(claims < turn.Number(GlobalType::Diamond_Reward_MaxCount) && claims < std::ssize(amounts),
            "今天的免费钻石已领完");
    turn.UseVideo();
    turn.Grant(cells::Amount{MoneyType::Crystal, Money(amounts[claims].value)});
    turn.DateCount(role.diamondsAt);
    role.diamondClaims = claims + 1;
    return {};
}

SCResStageRewardFetchMessage FetchStageReward(Turn& turn, const CSReqStageRewardFetchMessage& request) {
    const StageBean* stage = turn.tables.stage.Find(request.stageId);
    const CarBean* car = turn.tables.car.Find(request.carTplId);
    // With clearedStage at 4 only stage 5 passes. An id that is not in the table gives null, so
    // that is tested first.
    Require(stage && stage->id == turn.role.clearedStage + 1, "不是当前的关卡");
    Require(car && car->level >= 1 && car->level <= turn.role.topLevel, "这辆赛车还未解锁");
    Require(request.completePercent <= 100, kBadRequest);
    const int32_t multiple = turn.UseMultiple(request.fetchType, GlobalType::GuanKaJieSuan_get_Beishu);

    Money reward = StageReward(cells::ReadAmount(car->outputMoney).value, request.completePercent, stage->rewardMoney);
    reward *= multiple;
    turn.role.gold += reward;
    // Unfinished races count too, while clearedStage moves only at 100 percent.
    turn.Count(QuestGoal::Races);
    // The last stage is raced again and again, because the client always needs a next one.
    if (request.completePercent == 100 && turn.tables.stage.Find(stage->id + 1)) turn.role.clearedStage = stage->id;

    return {request.stageId, request.fetchType, request.completePercent, request.carTplId, reward.ToInfoList()};
}

// Videos do not pile up: one that was watched for something the server never hears of lapses here.
SCResVideoRewardTriggerMessage TriggerVideo(Turn& turn, const CSReqVideoRewardTriggerMessage& request) {
    turn.role.video = VideoState::Triggered;
    SCResVideoRewardTriggerMessage reply;
    reply.rewardTplId = request.rewardTplId;
    return reply;
}

SCResVideoRewardReadyMessage ReadyVideo(Turn& turn, const CSReqVideoRewardReadyMessage&) {
    AdvanceVideo(turn.role, VideoState::Triggered, VideoState::Ready);
    return {};
}

SCResVideoRewardFetchMessage FinishVideo(Turn& turn, const CSReqVideoRewardFetchMessage&) {
    AdvanceVideo(turn.role, VideoState::Ready, VideoState::Watched);
    // Counted once watched, whether or not a reward ever uses the video up.
    turn.Count(QuestGoal::Videos);
    return {};
}

}  // namespace services
