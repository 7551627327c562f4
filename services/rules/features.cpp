// Sign-in, tasks, special effects, the lucky wheel, and what the guide and the debug page report.
#include <algorithm>

#include "services/rules/turn.h"

namespace services {
namespace {

// The limit is on size(), which counts bytes: 341 characters of three bytes each fit.
constexpr size_t kLongestSlogan = 1024;
constexpr uint8_t kWear = 1;
constexpr uint8_t kTakeOff = 2;

// Returns the days of the role's current group in table order. That order is the order of signing,
// because SignDay uses its count of days as an index here.
std::vector<CheckinBean> SignInDays(const Turn& turn) {
    std::vector<CheckinBean> days = turn.tables.checkin.list();
    std::erase_if(days, [&](const CheckinBean& day) { return day.group != turn.role.signInGroup; });
    return days;
}

// After the last group comes the first again.
int32_t NextSignInGroup(const Turn& turn) {
    const std::vector<CheckinBean>& days = turn.tables.checkin.list();
    const auto next =
        std::ranges::find_if(days, [&](const CheckinBean& day) { return day.group > turn.role.signInGroup; });
    if (next != days.end()) return next->group;
    return days.empty() ? 0 : days.front().group;
}

void SignDay(Turn& turn, int32_t checkinTplId, uint8_t fetchType) {
    Role& role = turn.role;
    const std::vector<CheckinBean> days = SignInDays(turn);
    // signInDays is both the number of days signed and the index of the next one, so this check
    // also guards the access below.
    Require(role.signInDays < std::ssize(days), "本轮签到已经完成");
    const CheckinBean& day = days[role.signInDays];
    // The client must name the very day that is due, so a repeated or outdated request cannot take
    // the following day's reward.
    Require(day.id == checkinTplId && FetchType{fetchType} == FetchType::Plain, kBadRequest);
    turn.GrantReward(day.rewardsRes, day.rewardsItem);
    ++role.signInDays;
    role.signedInAt = turn.now;
    turn.Count(QuestGoal::SignIns);
}

// The type is encoded in the id: integer division by the size of a type's id block yields it, so
// new tasks must be numbered within their block.
TaskType TypeOf(int32_t taskId) { return TaskType{taskId / kQuestIdsPerType}; }

bool IsFetched(const Role& role, int32_t taskId) { return std::ranges::count(role.fetchedTasks, taskId) > 0; }

// Car level and stage come from the role's standing, so even a daily task of that kind does not
// start again at zero. The other goals are tallied, by day for daily tasks and in total otherwise;
// a goal without a tally counts as 0.
int32_t Achieved(const Role& role, const QuestBean& quest) {
    const QuestGoal goal{quest.subtype};
    if (goal == QuestGoal::CarLevel) return role.topLevel;
    if (goal == QuestGoal::Stage) return role.clearedStage;
    const auto tally = std::ranges::find(role.tallies, goal, &Tally::goal);
    if (tally == role.tallies.end()) return 0;
    return TypeOf(quest.id) == TaskType::Day ? tally->today : tally->total;
}

// Effects have a page of their own; daily tasks and achievements share one.
std::vector<TaskInfo> Tasks(const Turn& turn, bool effects) {
    std::vector<TaskInfo> tasks;
    for (const QuestBean& quest : turn.tables.quest.list()) {
        if ((TypeOf(quest.id) == TaskType::Effect) != effects) continue;
        // The finish parameter of a priced quest is an amount to pay and not a count, so such a
        // quest is listed with progress 0. Other progress is capped at its target: 12 of 10 is
        // sent as 10.
        const int32_t target = QuestGoal{quest.subtype} == QuestGoal::Price ? 0 : cells::ReadTarget(quest.finishparam);
        tasks.emplace_back(quest.id, TypeOf(quest.id), std::min(Achieved(turn.role, quest), target),
                           IsFetched(turn.role, quest.id));
    }
    return tasks;
}

// A task is either bought or earned: a priced one is paid for here, any other must have reached
// its target. It is marked as fetched before the reward is granted, and the mark blocks a second
// fetch. BeginNewDay lifts the marks of daily tasks only.
void CompleteTask(Turn& turn, int32_t taskId, int32_t multiple) {
    const QuestBean* quest = turn.tables.quest.Find(taskId);
    Require(quest, "任务不存在");
    Require(!IsFetched(turn.role, taskId), kAlreadyFetched);
    if (QuestGoal{quest->subtype} == QuestGoal::Price) {
        turn.Pay(cells::ReadAmount(quest->finishparam));
    } else {
        Require(Achieved(turn.role, *quest) >= cells::ReadTarget(quest->finishparam), "任务还未完成");
    }
    turn.role.fetchedTasks.push_back(taskId);
    turn.GrantReward(quest->rewardsRes, quest->rewardsItem, multiple);
}

const LucyturntableBean& DrawPrize(Turn& turn) {
    const std::vector<LucyturntableBean>& prizes = turn.tables.lucyturntable.list();
    int32_t total = 0;
    for (const LucyturntableBean& prize : prizes) total += prize.weight;
    Require(total > 0, "转盘还未开放");
    int32_t left = turn.Roll(total);
    // Takes the weights off the roll until it drops below zero, which depends on visiting the
    // prizes in order. With weights 5, 3 and 2, a roll of 6 leaves 1 after the first and -2 after
    // the second, so the second wins. A roll below the total ends on a prize, so the result can be
    // dereferenced.
    return *std::ranges::find_if(prizes, [&](const LucyturntableBean& prize) { return (left -= prize.weight) < 0; });
}

void GrantPrize(Turn& turn, const LucyturntableBean& prize, int32_t multiple) {
    // The buff counts only when the prize has no item.
    turn.GrantReward(prize.resRewards, prize.itemReward.empty() ? prize.buffReward : prize.itemReward, multiple);
}

}  // namespace

// Returns at once while the day's counts still stand, so it can be called repeatedly. Otherwise it
// clears today's tallies, but not the totals, and reopens the daily tasks.
void BeginNewDay(Turn& turn) {
    Role& role = turn.role;
    if (turn.CountsStand(role.talliedAt)) return;
    role.talliedAt = turn.now;
    for (Tally& tally : role.tallies) tally.today = 0;
    std::erase_if(role.fetchedTasks, [](int32_t taskId) { return TypeOf(taskId) == TaskType::Day; });
    // A finished round moves on only here, at the change of day. Until then SignDay refuses
    // further days, even if the next group is ready.
    if (role.signInDays >= std::ssize(SignInDays(turn))) {
        role.signInGroup = NextSignInGroup(turn);
        role.signInDays = 0;
    }
}

// While the stock is full, the next spin stays a whole period away. Spins come with the time counted, so a clock set
// back brings none before it is back, nor moves the next one nearer.
void RestoreFreeSpins(Turn& turn) {
    Role& role = turn.role;
    const int32_t most = turn.Number(GlobalType::TurnFreeTime);
    const int32_t period = turn.Number(GlobalType::TurnFreeCD);
    const int32_t counted = turn.CountedUntil();
    // Adds a spin for every whole period that has passed and keeps the rest of the time. With 1
    // spin of 3, a period of 600, the next due at 1000 and 1700 counted, spins come at 1000 and
    // 1600. That fills the stock, so the line below sets the next to 2300 instead of 2200.
    for (; role.freeSpins < most && role.nextFreeSpinAt <= counted; role.nextFreeSpinAt += period) ++role.freeSpins;
    if (role.freeSpins >= most) role.nextFreeSpinAt = counted + period;
}

// A day before that of the last sign-in, as when the clock has been set back, has had both of its sign-ins, so that
// setting the clock back and forth again gives no day more.
SCResCheckinMessage SignIn(Turn& turn, const CSReqCheckinMessage& request) {
    Require(turn.DaysSince(turn.role.signedInAt) > 0, "今天已经签到过了");
    SignDay(turn, request.checkinTplId, request.fetchType);
    return {request.checkinTplId, request.fetchType};
}

SCResFetchCheckinRewardMessage SignInAhead(Turn& turn, const CSReqFetchCheckinRewardMessage& request) {
    const int64_t sinceSignIn = turn.DaysSince(turn.role.signedInAt);
    // A negative number of days means that the clock stands before the last sign-in. It is refused
    // here, so the check below is left with the case of a day not yet signed.
    Require(sinceSignIn >= 0 && turn.DaysSince(turn.role.videoSignedInAt) > 0, "今天已经用视频签到过了");
    Require(sinceSignIn == 0, "请先完成今天的签到");
    turn.UseVideo();
    SignDay(turn, request.checkinTplId, request.fetchType);
    // Kept apart from signedInAt, which SignDay sets for both kinds of sign-in; this one limits
    // the video to one a day.
    turn.role.videoSignedInAt = turn.now;
    return {request.checkinTplId, request.fetchType};
}

SCResTaskInfoMessage ListTasks(Turn& turn, const CSReqTaskInfoMessage&) {
    return SCResTaskInfoMessage(Tasks(turn, false));
}

SCResTaskRewardFetchMessage FetchTaskReward(Turn& turn, const CSReqTaskRewardFetchMessage& request) {
    // Effects are claimed through ClaimEffect, which allows no multiple.
    Require(TypeOf(request.taskId) != TaskType::Effect, kBadRequest);
    CompleteTask(turn, request.taskId, turn.UseMultiple(request.fetchType, GlobalType::TaskAwardMore));
    return SCResTaskRewardFetchMessage(request.taskId);
}

SCResSpecialEffectTaskInfoMessage ListEffects(Turn& turn, const CSReqSpecialEffectTaskInfoMessage&) {
    return SCResSpecialEffectTaskInfoMessage(Tasks(turn, true));
}

SCResBuySpecialEffectMessage ClaimEffect(Turn& turn, const CSReqBuySpecialEffectMessage& request) {
    Require(TypeOf(request.taskId) == TaskType::Effect, kBadRequest);
    CompleteTask(turn, request.taskId, 1);
    return SCResBuySpecialEffectMessage(request.taskId);
}

SCResSpecialEffectMessage WearEffect(Turn& turn, const CSReqSpecialEffectMessage& request) {
    const ItemBean* item = turn.tables.item.Find(request.itemId);
    Require(item && ItemKind{item->type} == ItemKind::Effect && turn.role.ItemCount(item->id) > 0, "还没有这个特效");
    // Only the effect being worn can be taken off, while wearing another simply replaces it. An
    // effectId of 0 means none.
    Require(request.type == kWear || (request.type == kTakeOff && turn.role.effectId == item->id), kBadRequest);
    turn.role.effectId = request.type == kWear ? item->id : 0;
    return SCResSpecialEffectMessage(request.type);
}

SCResGetLuckyTurnPageMessage ShowWheel(Turn& turn, const CSReqGetLuckyTurnPageMessage&) {
    return {turn.role.freeSpins, turn.role.nextFreeSpinAt};
}

SCResLuckyTurnRewardMessage Spin(Turn& turn, const CSReqLuckyTurnRewardMessage& request) {
    Role& role = turn.role;
    if (Payment{request.typeId} == Payment::Video) {
        Require(role.freeSpins > 0, "当前没有免费次数");
        // The stock is checked before the video is used, so an empty one is refused first.
        turn.UseVideo();
        --role.freeSpins;
    } else {
        Require(Payment{request.typeId} == Payment::Crystal, kBadRequest);
        // The price depends on the paid spins made so far, so the count goes up only after paying.
        // Free spins do not make paid ones dearer.
        turn.Pay(cells::ReadAmount(cells::StepAfter(turn.tables.Global(GlobalType::TurnSpend), role.paidSpins), '@'));
        ++role.paidSpins;
    }
    const LucyturntableBean& prize = DrawPrize(turn);
    GrantPrize(turn, prize, 1);
    // Remembers only the latest prize, so another spin gives up the chance to multiply the one
    // before.
    role.prizeToMultiply = prize.id;
    turn.Count(QuestGoal::Spins);
    return SCResLuckyTurnRewardMessage(prize.id);
}

// The spin has paid the prize once already.
SCResLuckyTurnRewardMultipleMessage MultiplyPrize(Turn& turn, const CSReqLuckyTurnRewardMultipleMessage&) {
    const LucyturntableBean* prize = turn.tables.lucyturntable.Find(turn.role.prizeToMultiply);
    Require(prize, kAlreadyFetched);
    turn.UseVideo();
    // One share was paid by the spin, so a multiple of 3 grants 2 more here. Clearing the prize
    // afterwards lets it be multiplied once.
    GrantPrize(turn, *prize, turn.Number(GlobalType::TurnTableAwardMore) - 1);
    turn.role.prizeToMultiply = 0;
    return {};
}

SCResNewbieGuideStepDoneMessage FinishGuide(Turn& turn, const CSReqNewbieGuideStepDoneMessage& request) {
    Require(request.stepId > 0, kBadRequest);
    // Keeps the furthest step, so a repeated or late report of an earlier one does not set the
    // guide back. The reply still names the step that was sent.
    turn.role.guideDone = std::max<int32_t>(turn.role.guideDone, request.stepId);
    return SCResNewbieGuideStepDoneMessage(request.stepId);
}

SCResSetSloganMessage SetSlogan(Turn& turn, const CSReqSetSloganMessage& request) {
    Require(request.slogan.size() <= kLongestSlogan, "内容太长了");
    turn.role.slogan = request.slogan;
    return SCResSetSloganMessage(request.slogan);
}

}  // namespace services
