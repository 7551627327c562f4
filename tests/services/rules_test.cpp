/*
 * Plays the game server's rules against a role in memory, with the game's real tables and a clock
 * that the tests move by hand. Ask passes a request to Play, which changes the role and returns
 * the messages to send; a request that breaks a rule throws a Refusal. Reason turns that into text
 * and also checks that the role stayed as it was. Tests set fields of the role directly to reach a
 * situation, then compare gold, crystals and message ids with sums worked out from the tables.
 * Many of them move the clock backwards, because no rule may pay twice for the same time.
 */
#include <gmock/gmock.h>

#include <functional>

#include "base/json.h"
#include "net/messages/item/item.h"
#include "net/messages/login/login.h"
#include "pack/config_blob.h"
#include "replies.h"
#include "services/rules/turn.h"
#include "support/folders.h"

namespace services {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Noon in UTC: 19676 whole days and 43200 seconds. Starting in the middle of a day leaves exactly
// kDay / 2 until the date changes, which the tests about days count on.
constexpr int32_t kNoon = 1'700'049'600;
constexpr int32_t kDay = 24 * 60 * 60;

// The game's own tables: a level-1 car earns 4 a second and costs 100, plus 4 % a purchase.
class Rules : public testing::Test {
protected:
    Rules() {
        // Days begin at local midnight, so the zone is fixed to give the same dates on each
        // machine.
        setenv("TZ", "UTC", 1);
        ByteArray blob(pack::BuildConfigBlob(test::SourcePath("content/tables")));
        tables = Tables::Read(blob);
        role = NewRole(tables, 1, 1, now);
    }

    Replies Ask(const Message& request) { return Play(tables, role, request, now); }
    // Moves the clock and then sends a heartbeat, so that the time is settled at once. Tests that
    // change now directly leave this to the next request.
    Replies Wait(int32_t seconds) {
        now += seconds;
        return Ask(CGReqHeartMessage());
    }
    // All three steps are needed before a video counts as finished. It then stays available until
    // a request uses it up.
    void WatchVideo() {
        Ask(CSReqVideoRewardTriggerMessage(21104));
        Ask(CSReqVideoRewardReadyMessage());
        Ask(CSReqVideoRewardFetchMessage());
    }
    Replies AskAfterVideo(const Message& request) {
        WatchVideo();
        return Ask(request);
    }

    // Empty when the request is granted.
    std::string Reason(const Message& request) {
        // Gold and offline gold are added to the role's JSON, so a change in either of them shows
        // up as well.
        const auto state = [&] { return ToJson(role).Dump() + role.gold.ToString() + role.offlineGold.ToString(); };
        const std::string before = state();
        try {
            // A granted request really takes effect. A check for an empty reason therefore also
            // buys, signs in or opens, and later sums have to include it.
            Ask(request);
            return "";
        } catch (const Refusal& refusal) {
            EXPECT_EQ(state(), before) << "a refusal of " << request.getId() << " changed the role";
            return refusal.what();
        }
    }

    TaskInfo Task(int32_t id) {
        const auto tasks = Find<SCResTaskInfoMessage>(Ask(CSReqTaskInfoMessage())).taskInfoList;
        // An unknown id gives the index one past the end, so at() throws instead of returning some
        // other task.
        return tasks.at(std::ranges::find(tasks, id, &TaskInfo::taskId) - tasks.begin());
    }
    int64_t Gold() const { return std::stoll(role.gold.getStringValue()); }

    Tables tables;
    int32_t now = kNoon;
    Role role;
};

TEST_F(Rules, ANewPlayerIsDescribedInTheOrderTheLoadingPageCounts) {
    const Replies replies = Ask(CSReqRoleInfoMessage());
    EXPECT_THAT(Ids(replies), ElementsAre(101201, 105201, 105231, 107201, 109201, 113221, 113230, 101202));
    const auto board = Find<SCResCarInfoListMessage>(replies);
    ASSERT_EQ(board.carInfoList.size(), 1);
    EXPECT_EQ(board.carInfoList[0].carTplId, 10001);
    EXPECT_EQ(board.carInfoList[0].posId, 1);
    // The fresh board holds one level-1 car in slot 1, with 600 gold in hand and an income of 4 a
    // second.
    EXPECT_EQ(Money(board.moneyInfoList), 600);
    EXPECT_EQ(Money(board.moneyOutputInfoList), 4);
    EXPECT_THAT(Find<SCResRoleMoneyOfflineMessage>(replies).moneyInfoList, IsEmpty());
}

TEST_F(Rules, PricesGrowAndPushesComeBeforeTheReply) {
    // The two cars cost 100 and 104, so the player is 1 short for the second. That purchase still
    // goes through, and the gold ends at 0, not below.
    role.gold = Money(203);
    EXPECT_THAT(Ids(Ask(CSReqCarBuyMessage(10001, PayType::Gold, 2))), ElementsAre(105202, 105203, 105211));
    const auto gold = Find<SCResRoleMoneyChangeMessage>(Ask(CSReqCarBuyMessage(10001, PayType::Gold, 3)));
    // Comparing the written bytes covers each field of the message, not just the amount.
    EXPECT_EQ(gold.write().ToArray(),
              SCResRoleMoneyChangeMessage(1, std::vector{MoneyInfo(1, 0)}, 0, 0).write().ToArray());

    role.topLevel = 3;
    role.crystals = 30;
    // A purchase with crystals also pushes the new crystal count, ahead of the messages that a
    // purchase with gold sends.
    EXPECT_THAT(Ids(Ask(CSReqCarBuyMessage(10002, PayType::Crystal, 4))), ElementsAre(101204, 105202, 105203, 105211));
    Ask(CSReqCarBuyMessage(10002, PayType::Crystal, 5));
    // The price in crystals grows too, from 10 to 12, which leaves 8.
    EXPECT_EQ(role.crystals, 30 - 10 - 12);
    EXPECT_EQ(role.goldPurchases.at(1).buyCnt, 2) << "the main city counts a purchase in any currency";
}

TEST_F(Rules, APredictionALittleAheadStillBuysButOnlyOnceASecond) {
    role.gold = Money(91);
    EXPECT_EQ(Reason(CSReqCarBuyMessage(10001, PayType::Gold, 2)), "金币不足");
    // A shortage of up to 8 is let through, as much as this one car earns in two seconds: 92 buys
    // at a price of 100 and 91 does not.
    role.gold = Money(92);
    EXPECT_EQ(Reason(CSReqCarBuyMessage(10001, PayType::Gold, 2)), "");
    // Only 2 short of 104, but the allowance was used by the purchase before, and the clock has
    // not moved since.
    role.gold = Money(102);
    EXPECT_EQ(Reason(CSReqCarBuyMessage(10001, PayType::Gold, 3)), "金币不足");
}

TEST_F(Rules, AMoveIsAMoveASwitchOrAMerge) {
    const int64_t second = role.AddCar(1, 2).carId;
    // Slot 6 is empty, so this is a plain move.
    EXPECT_EQ(Find<SCResCarMovePosChangeMessage>(Ask(CSReqCarMoveMessage(1, 6))).carInfo.posId, 6);

    // Two cars of one level merge. Car 1 disappears, the car in slot 2 keeps its id and rises to
    // 10002, and that level becomes the top level.
    const Replies merged = Ask(CSReqCarMoveMessage(1, 2));
    EXPECT_THAT(Ids(merged), ElementsAre(101203, 105202, 105203, 105218));
    EXPECT_EQ(Find<SCResCarMoveMergeMessage>(merged).carId, 1);
    EXPECT_EQ(Find<SCResCarMoveMergeMessage>(merged).carInfo.carTplId, 10002);
    EXPECT_EQ(role.topLevel, 2);

    role.AddCar(1, 3);
    // The levels differ now, so the cars change places and the level-1 car lands in slot 2.
    EXPECT_THAT(Ids(Ask(CSReqCarMoveMessage(second, 3))), ElementsAre(105217));
    EXPECT_EQ(role.CarAt(2)->carTplId, 10001);

    Ask(CSReqCarSellMessage(second));
    EXPECT_EQ(role.cars.size(), 1);
    // The level-2 car sells for 90 on top of the 600; the clock stood still, so no income is mixed
    // in.
    EXPECT_EQ(Gold(), 690);
}

TEST_F(Rules, WhatIsNotAllowedChangesNothing) {
    // Slot 1 holds the first car, slots 2 and 3 the highest level there is, and slot 4 a box. That
    // leaves 5 and 6 free, while 0 and 7 lie outside the open slots. AddCar does not raise the top
    // level, so 10002 stays locked.
    const int64_t best = role.AddCar(30, 2).carId;
    role.AddCar(30, 3);
    role.timedBoxes = {4};
    const auto expect = [&](const Message& request, const char* reason) {
        EXPECT_EQ(Reason(request), reason) << request.getId();
    };
    // A car blocks a slot, and so does an unopened box.
    expect(CSReqCarBuyMessage(10001, PayType::Gold, 1), "车位已被占用");
    expect(CSReqCarBuyMessage(10001, PayType::Gold, 4), "车位已被占用");
    expect(CSReqCarBuyMessage(10001, PayType::Gold, 0), "车位还未解锁");
    expect(CSReqCarBuyMessage(10001, PayType::Gold, 7), "车位还未解锁");
    expect(CSReqCarBuyMessage(10002, PayType::Gold, 5), "这辆赛车还未解锁");
    expect(CSReqCarBuyMessage(10001, PayType::Crystal, 5), "这辆赛车还未解锁");
    expect(CSReqCarBuyMessage(10000, PayType::Gold, 5), "没有这种赛车");
    expect(CSReqCarBuyMessage(10001, 3, 5), "请求无效");
    expect(CSReqCarSellMessage(99), "赛车不存在");
    expect(CSReqCarMoveMessage(1, 1), "赛车已经在这个车位上了");
    expect(CSReqCarMoveMessage(1, 4), "车位已被占用");
    expect(CSReqCarMoveMessage(1, 7), "车位还未解锁");
    // Both cars are level 30, so they would merge if there were a level above.
    expect(CSReqCarMoveMessage(best, 3), "你赛车已是最高等级");
    expect(CSReqCarLevelUpMessage(1), "只有刚买的赛车可以免费升级");
    expect(CSReqCarBoxAddMessage(5), "礼盒还未解锁");
    expect(CSReqCarBoxOpenMessage(1), "礼盒已经打开了");
    expect(CSReqCarUnlockRewardFetchMessage(1), "奖励已经领取过了");
    expect(CSReqRoleMoneyOfflineFetchMessage(1), "没有离线收益");
    expect(CSReqAllCarSpeedUpAppMessage(Payment::Crystal), "钻石不足");
    expect(CSReqLuckyTurnRewardMessage(Payment::Crystal), "钻石不足");
    expect(CSReqVideoRewardFetchMessage(), "视频还没有开始");
    expect(CSReqStageRewardFetchMessage(2, 1, 100, 10001), "不是当前的关卡");
    expect(CSReqStageRewardFetchMessage(1, 1, 101, 10001), "请求无效");
    expect(CSReqStageRewardFetchMessage(1, 1, 100, 10002), "这辆赛车还未解锁");
    expect(CSReqCheckinMessage(107, 1), "请求无效");
    expect(CSReqTaskRewardFetchMessage(1002, 1), "任务还未完成");
    expect(CSReqTaskRewardFetchMessage(7, 1), "任务不存在");
    expect(CSReqBuySpecialEffectMessage(3006), "钻石不足");
    expect(CSReqSpecialEffectMessage(1, 80001), "还没有这个特效");
    expect(CSReqSetSloganMessage(std::string(2000, 'x')), "内容太长了");
    expect(CSReqRoleAttrChangeMessage(std::vector{RoleAttrItem(5102, 30)}), "暂不支持这个功能");
    expect(CSReqClientRewardFetchMessage(), "暂不支持这个功能");
}

TEST_F(Rules, EveryVideoRewardUsesUpAFinishedVideo) {
    role.topLevel = 5;
    role.unclaimedLevels = {5};
    role.offlineGold = Money(10);
    Ask(CSReqCheckinMessage(101, 1));
    Ask(CSReqCarBuyMessage(10001, PayType::Gold, 2));
    // A video that has begun but not finished must not pay. Once it is finished it pays for one
    // request, and the free money asked for right afterwards is refused again.
    const auto check = [&](const Message& request) {
        SCOPED_TRACE(request.getId());
        Ask(CSReqVideoRewardTriggerMessage(21104));
        Ask(CSReqVideoRewardReadyMessage());
        EXPECT_EQ(Reason(request), "请先看完视频");
        Ask(CSReqVideoRewardFetchMessage());
        EXPECT_EQ(Reason(request), "");
        EXPECT_EQ(Reason(CSReqFreeMoneyFetchMessage(10001)), "请先看完视频");
    };
    // Car 2 is the one bought just above, which is why it may be raised for free; it becomes 10002
    // in its slot.
    check(CSReqCarLevelUpMessage(2));
    check(CSReqFreeCarFetchMessage(10001));
    check(CSReqFreeMoneyFetchMessage(10001));
    check(CSReqCarUnlockRewardFetchMessage(FetchType::Video));
    check(CSReqRoleMoneyOfflineFetchMessage(FetchType::Video));
    check(CSReqAllCarSpeedUpAppMessage(Payment::Video));
    check(CSReqFetchDiamondRewardMessage());
    check(CSReqStageRewardFetchMessage(1, FetchType::Video, 0, 10001));
    check(CSReqFetchCheckinRewardMessage(102, 1));
    check(CSReqTaskRewardFetchMessage(1001, FetchType::Video));
    EXPECT_EQ(role.CarAt(2)->carTplId, 10002);
    EXPECT_EQ(role.CarAt(3)->carTplId, 10001);
    // The term 2 * 10 is the waiting offline gold of 10, doubled by the video.
    EXPECT_EQ(Gold(), 600 - 100 + 107 + 2 * 10 + 2 * 2000);
    EXPECT_EQ(role.crystals, 3 * 15 + 10);
    // The wheel's prizes are drawn by chance, so it comes after the sums have been checked.
    check(CSReqLuckyTurnRewardMessage(Payment::Video));
    check(CSReqLuckyTurnRewardMultipleMessage());
}

TEST_F(Rules, BoxesComeByTimeOrByItem) {
    role.topLevel = 8;
    Ask(CSReqCarBoxAddMessage(2));
    // Ten seconds are too few for the next box, while 21 seconds in all are enough.
    Wait(10);
    EXPECT_EQ(Reason(CSReqCarBoxAddMessage(3)), "礼盒还在路上");
    Wait(11);
    EXPECT_EQ(Reason(CSReqCarBoxAddMessage(3)), "");
    EXPECT_THAT(Find<SCResCarBoxOpenMessage>(Ask(CSReqCarBoxOpenMessage(2))).carInfo.carTplId,
                testing::AnyOf(10003, 10004));
    // Opening the box in slot 2 takes it off the list and leaves the newer one in slot 3.
    EXPECT_THAT(role.timedBoxes, ElementsAre(3));

    EXPECT_EQ(Reason(CSReqCarBoxAddByItemMessage(4)), "没有礼盒了");
    EXPECT_THAT(Ids(Ask(CSReqCheckinMessage(101, 1))), ElementsAre(101203, 107202, 108209));
    // The first sign-in brought three boxes as items, and each one placed takes one from the
    // stock: 2, 1 and 0 are left. These need no waiting time between them.
    for (const auto& [slot, left] : {std::pair(4, 2), {5, 1}, {6, 0}}) {
        EXPECT_EQ(Find<SCResItemChangeMessage>(Ask(CSReqCarBoxAddByItemMessage(slot))).items.at(0).itemNum, left);
    }
    EXPECT_EQ(Find<SCResCarBoxOpenMessage>(Ask(CSReqCarBoxOpenMessage(4))).carInfo.carTplId, 10004);
}

TEST_F(Rules, SpeedUpsAddUpMultiplyIncomeAndRunOutForTheDay) {
    role.crystals = 220;
    const Replies started = Ask(CSReqAllCarSpeedUpAppMessage(Payment::Crystal));
    EXPECT_THAT(Ids(started), ElementsAre(101203, 101204, 105203, 105243));
    EXPECT_EQ(Find<SCResRoleAttrChangeMessage>(started).attrList.back().type, 6002);
    Wait(10);
    Ask(CSReqAllCarSpeedUpAppMessage(Payment::Crystal));
    // Each speed-up lasts 60 seconds and multiplies income by five. The second is added to the end
    // of the first, so 120 of the 200 seconds pay 20 and the other 80 pay 4: 600 + 2400 + 320 =
    // 3320.
    EXPECT_EQ(Money(Find<SCResRoleMoneyChangeMessage>(Wait(190)).moneyInfoList), 600 + 120 * 20 + 80 * 4);

    for (int i = 0; i < 8; ++i) Ask(CSReqAllCarSpeedUpAppMessage(Payment::Crystal));
    // Ten speed-ups cost 30 + 60 + 120 = 210, which leaves 10. That is just the price of the first
    // one on the next day, so the last check also shows that the price starts over.
    EXPECT_EQ(role.crystals, 220 - 3 * 10 - 3 * 20 - 4 * 30);
    EXPECT_EQ(Reason(CSReqAllCarSpeedUpAppMessage(Payment::Crystal)), "今天的加速次数已用完");
    Wait(kDay);
    EXPECT_EQ(Reason(CSReqAllCarSpeedUpAppMessage(Payment::Crystal)), "");
}

TEST_F(Rules, TimeAwayWaitsAsOfflineIncome) {
    role.unclaimedLevels = {2, 3};
    Arrive(tables, role, now += 30);
    EXPECT_EQ(Gold(), 720) << "a short absence is paid at once";
    EXPECT_EQ(role.crystals, 15) << "and so are level rewards left behind";

    // The longer absences are not paid out but pile up: 100 seconds in full, a whole day capped at
    // 7200 seconds, and nothing for the clock going back by 500.
    Arrive(tables, role, now += 100);
    Arrive(tables, role, now += kDay);
    Arrive(tables, role, now -= 500);
    EXPECT_EQ(Money(Find<SCResRoleMoneyOfflineMessage>(Ask(CSReqRoleInfoMessage())).moneyInfoList), 4 * (100 + 7200));
    Ask(CSReqRoleMoneyOfflineFetchMessage(FetchType::Paid));
    // The waiting gold is 4 * 7300 = 29200. The paid kind gives one and a half times that, 43800,
    // for 10 crystals, and afterwards nothing waits any more.
    EXPECT_EQ(Gold(), 720 + 43800);
    EXPECT_EQ(role.crystals, 5);
    EXPECT_NE(Reason(CSReqRoleMoneyOfflineFetchMessage(FetchType::Plain)), "");
}

// A clock set back pays nothing and forgets nothing: set right again, it pays only the time after the last pay, and a
// speed-up multiplies only time that it covers and that has not been paid.
TEST_F(Rules, TimeAlreadyPaidIsNeverPaidAgain) {
    constexpr int32_t kHour = 60 * 60;
    const int32_t start = now;  // one level-1 car: 4 a second, 20 while sped up
    const auto goldAt = [&](int32_t time) {
        now = time;
        Ask(CGReqHeartMessage());
        return Gold();
    };
    // Three hours back pays nothing. The next step pays 45 seconds, counted from the start and not
    // from the earlier clock.
    EXPECT_EQ(goldAt(start - 3 * kHour), 600);
    EXPECT_EQ(goldAt(start + 45), 600 + 45 * 4);

    // Neither arrival may see the two hours as an absence: the first is before the last pay, and
    // the second is only 45 seconds after it.
    Arrive(tables, role, now = start + 45 - 2 * kHour);
    Arrive(tables, role, now = start + 90);
    EXPECT_EQ(Gold(), 780 + 45 * 4) << "a short absence is paid at once";
    EXPECT_TRUE(role.offlineGold == 0);

    role.crystals = 20;
    Ask(CSReqAllCarSpeedUpAppMessage(Payment::Crystal));
    // The speed-up runs from start + 90 to start + 150, and setting the clock back does not
    // restart it.
    EXPECT_EQ(goldAt(start + 90 - kHour), 960) << "during a speed-up of 60 seconds";
    EXPECT_EQ(goldAt(start + 135), 960 + 45 * 20);
    // The speed-up still covers 15 of these 55 seconds; the other 40 pay the plain rate, which
    // makes 2320.
    EXPECT_EQ(goldAt(start + 190), 1860 + 15 * 20 + 40 * 4);

    now = start + 190 - kHour;
    Ask(CSReqAllCarSpeedUpAppMessage(Payment::Crystal));
    // The new speed-up counts from the last paid second, start + 190, and not from the clock an
    // hour earlier. So 60 of the 100 seconds are sped up and the total reaches 3680.
    EXPECT_EQ(goldAt(start + 290), 2320 + 60 * 20 + 40 * 4) << "a speed-up bought while the clock is back";
    EXPECT_EQ(role.crystals, 0);
}

TEST_F(Rules, StageRewardsAreThoseTheResultPageShows) {
    // Two stages of its own replace the table, so that the sums do not depend on the game's
    // content and stage 2 is the last one.
    tables.stage = {};
    for (const int id : {1, 2}) {
        StageBean stage;
        stage.id = stage.rewardMoney = id;
        tables.stage.Add(stage);
    }
    role.topLevel = 10;
    const auto race = [&](int stage, int percent) {
        const CSReqStageRewardFetchMessage request(stage, FetchType::Plain, percent, 10010);
        return Money(Find<SCResStageRewardFetchMessage>(Ask(request)).rewardMoneyInfoList);
    };
    // 3460 * 0.289 is 999.94 and the fraction is dropped. A race of 29 percent also does not clear
    // the stage.
    EXPECT_EQ(race(1, 29), 999) << "3460 times 289 thousandths";
    EXPECT_EQ(role.clearedStage, 0);
    EXPECT_EQ(race(1, 100), 3460);
    EXPECT_EQ(race(2, 100), 6920);
    // Winning the last stage pays but does not count it as cleared, so the player can race it
    // again.
    EXPECT_EQ(role.clearedStage, 1) << "there is always a next stage";
}

TEST_F(Rules, SignInGoesDayByDayAndStartsOver) {
    // Signs in on six days in a row. On each of them the following day's sign-in is refused,
    // because the clock is still on the same date.
    for (int day = 0; day < 6; ++day) {
        Wait(kDay);
        Ask(CSReqCheckinMessage(101 + day, 1));
        EXPECT_EQ(Reason(CSReqCheckinMessage(102 + day, 1)), "今天已经签到过了");
    }
    // The seventh sign-in comes by video on the sixth day, which completes the round.
    AskAfterVideo(CSReqFetchCheckinRewardMessage(107, 1));
    EXPECT_EQ(role.crystals, 410);
    // This is the last second of the day and brings just the money message. One second later the
    // date changes and attributes are pushed as well.
    EXPECT_THAT(Ids(Wait(kDay / 2 - 1)), ElementsAre(105203));
    EXPECT_THAT(Ids(Wait(1)), ElementsAre(101203, 105203));
    EXPECT_EQ(Reason(CSReqCheckinMessage(101, 1)), "");
}

// Today and the next day together, or the next day after today's: either way a day gives two sign-ins at most.
TEST_F(Rules, AVideoSignsInADayAheadOnceADay) {
    for (const bool together : {true, false}) {
        SCOPED_TRACE(together ? "together" : "after today's");
        now = kNoon;
        role = NewRole(tables, 1, 1, now);
        const int32_t crystals = role.crystals;
        // The two rounds differ in when the video is watched: before today's sign-in, or after it.
        if (together) WatchVideo();
        Ask(CSReqCheckinMessage(101, 1));
        together ? Ask(CSReqFetchCheckinRewardMessage(102, 1)) : AskAfterVideo(CSReqFetchCheckinRewardMessage(102, 1));
        // This video is refused twice below and so is not used up. It pays for the sign-in of 104
        // after midnight, with no other video in between.
        WatchVideo();
        EXPECT_EQ(Reason(CSReqFetchCheckinRewardMessage(103, 1)), "今天已经用视频签到过了");
        EXPECT_EQ(Reason(CSReqCheckinMessage(103, 1)), "今天已经签到过了");
        EXPECT_EQ(role.signInDays, 2);

        Wait(kDay / 2);
        // A video signs in ahead only once the day's own sign-in is done.
        EXPECT_EQ(Reason(CSReqFetchCheckinRewardMessage(103, 1)), "请先完成今天的签到");
        Ask(CSReqCheckinMessage(103, 1));
        Ask(CSReqFetchCheckinRewardMessage(104, 1));
        EXPECT_EQ(role.signInDays, 4);
        EXPECT_EQ(role.crystals - crystals, 30 + 40);
    }
}

// Setting the clock back a day or more, and forward again, gives no sign-in more than the real days do.
TEST_F(Rules, ADayBeforeTheLastSignInsHasHadItsSignIns) {
    // Tries the given sign-in with the clock one and three days back, and again after setting it
    // right. A finished video is at hand each time, so a refusal can only come from the dates. The
    // last try by video must end as ahead says: granted while today's video sign-in is unused,
    // refused after that.
    const auto expectSignedBefore = [&](int32_t day, const char* ahead) {
        SCOPED_TRACE(day);
        for (const int32_t back : {kDay, 3 * kDay}) {
            now -= back;
            EXPECT_EQ(Reason(CSReqCheckinMessage(day, 1)), "今天已经签到过了");
            WatchVideo();
            EXPECT_EQ(Reason(CSReqFetchCheckinRewardMessage(day, 1)), "今天已经用视频签到过了");
            now += back;
        }
        EXPECT_EQ(Reason(CSReqCheckinMessage(day, 1)), "今天已经签到过了");
        WatchVideo();
        EXPECT_EQ(Reason(CSReqFetchCheckinRewardMessage(day, 1)), ahead);
    };
    Ask(CSReqCheckinMessage(101, 1));
    expectSignedBefore(102, "");
    expectSignedBefore(103, "今天已经用视频签到过了");
    EXPECT_EQ(role.signInDays, 2);

    // A real new day opens the next sign-in, so the shifts of the clock have cost the player
    // nothing either.
    Wait(kDay);
    Ask(CSReqCheckinMessage(103, 1));
    EXPECT_EQ(role.signInDays, 3);
}

// As with the sign-ins, setting the clock back and forth again gives no daily use more: a day before that of a count's
// last use is that day, and only a later day starts the count afresh.
TEST_F(Rules, ADayBeforeTheLastUseOfADailyCountIsThatDay) {
    // One kind of daily limit: use tries it once and returns the reason of a refusal, spent is the
    // reason once perDay is reached.
    struct Count {
        const char* name;
        int perDay;
        const char* spent;
        std::function<std::string()> use;
        // Does nothing unless given. An empty std::function would throw when called, and the loop
        // calls it for each count.
        std::function<void()> readyOnADay = [] {};
    };
    const auto speedUp = [&] { return Reason(CSReqAllCarSpeedUpAppMessage(Payment::Crystal)); };
    const Count counts[] = {
        {"speed-ups", 10, "今天的加速次数已用完", speedUp},
        {"free crystals", 5, "今天的免费钻石已领完",
         [&] {
             WatchVideo();
             return Reason(CSReqFetchDiamondRewardMessage());
         }},
        {"daily tasks", 1, "奖励已经领取过了", [&] { return Reason(CSReqTaskRewardFetchMessage(1007, 1)); },
         [&] { ASSERT_EQ(speedUp(), ""); }},
    };
    for (const Count& count : counts) {
        SCOPED_TRACE(count.name);
        now = kNoon;
        role = NewRole(tables, 1, 1, now);
        role.crystals = 1000;
        count.readyOnADay();
        // Uses all but one. For the daily task perDay is 1, so the loop does not run and its one
        // use happens with the clock set back.
        for (int use = 1; use < count.perDay; ++use) EXPECT_EQ(count.use(), "");

        // A day earlier than the last use belongs to that use's day, so the one remaining use is
        // still there and is taken from it.
        now -= kDay;
        EXPECT_EQ(count.use(), "") << "the last use of the later day";
        EXPECT_EQ(count.use(), count.spent);
        now -= 2 * kDay;
        EXPECT_EQ(count.use(), count.spent);
        // Back at noon of the first day: 1 + 2 days back, 3 days forward.
        now += 3 * kDay;
        EXPECT_EQ(count.use(), count.spent) << "the use a day back was this day's";
        now += kDay / 2 - 1;
        EXPECT_EQ(count.use(), count.spent) << "the day's last second";

        // Midnight has come, and the count starts afresh.
        now += 1;
        count.readyOnADay();
        EXPECT_EQ(count.use(), "");
    }
}

TEST_F(Rules, DailyTasksAndDiamondsComeBackButAchievementsDoNot) {
    // Twenty rounds, each putting two level-1 cars on the board and merging them. This completes
    // the daily task 1002 and the achievement 2201.
    for (int i = 0; i < 20; ++i) {
        role.AddCar(1, 2);
        Ask(CSReqCarMoveMessage(role.AddCar(1, 3).carId, 2));
    }
    Ask(CSReqTaskRewardFetchMessage(1002, 1));
    Ask(CSReqTaskRewardFetchMessage(2201, 1));
    EXPECT_EQ(Reason(CSReqTaskRewardFetchMessage(1002, 1)), "奖励已经领取过了");
    for (int i = 0; i < 5; ++i) AskAfterVideo(CSReqFetchDiamondRewardMessage());
    EXPECT_EQ(Reason(CSReqFetchDiamondRewardMessage()), "今天的免费钻石已领完");
    EXPECT_EQ(role.crystals, 10 + 100);

    Wait(kDay);
    // On the next day the daily task is back at 0 and can be earned again, while the achievement
    // stays fetched and 2202 keeps its 20.
    EXPECT_EQ(Task(1002).progress, 0);
    EXPECT_EQ(Task(1002).isFetch, 0);
    EXPECT_EQ(Task(2201).isFetch, 1);
    EXPECT_EQ(Task(2202).progress, 20);
    AskAfterVideo(CSReqFetchDiamondRewardMessage());
    Wait(kDay);
    const auto pushed = Find<SCResRoleAttrChangeMessage>(AskAfterVideo(CSReqFetchDiamondRewardMessage())).attrList;
    // The last attribute pushed has to be the daily count, even though the number equals the last
    // one sent.
    EXPECT_EQ(pushed.back().type, 5456) << "1 as yesterday, but the client has cleared its count since";
}

TEST_F(Rules, EffectsAreEarnedOrBoughtAndWornOneAtATime) {
    role.clearedStage = 5;
    role.crystals = 200;
    Ask(CSReqBuySpecialEffectMessage(3002));
    Ask(CSReqBuySpecialEffectMessage(3006));
    EXPECT_EQ(role.crystals, 0);
    EXPECT_EQ(
        Find<SCResSpecialEffectTaskInfoMessage>(Ask(CSReqSpecialEffectTaskInfoMessage())).taskInfoList.at(5).isFetch,
        1);
    Ask(CSReqSpecialEffectMessage(1, 80002));
    Ask(CSReqSpecialEffectMessage(1, 80006));
    // Putting on the second effect replaces the first. The request with 2 takes it off again,
    // which leaves 0.
    EXPECT_EQ(role.effectId, 80006);
    Ask(CSReqSpecialEffectMessage(2, 80006));
    EXPECT_EQ(role.effectId, 0);
}

TEST_F(Rules, TheWheelRefillsAndPaysByWeight) {
    for (int i = 0; i < 3; ++i) AskAfterVideo(CSReqLuckyTurnRewardMessage(Payment::Video));
    EXPECT_EQ(Reason(CSReqLuckyTurnRewardMessage(Payment::Video)), "当前没有免费次数");
    // Two spins have come back after 3605 seconds. The third is due at noon + 5400, so the 5 extra
    // seconds are kept and the refill does not count from the visit.
    now += 2 * 1800 + 5;
    const auto page = Find<SCResGetLuckyTurnPageMessage>(Ask(CSReqGetLuckyTurnPageMessage()));
    EXPECT_EQ(page.freeCount, 2);
    EXPECT_EQ(page.restoreTime, kNoon + 3 * 1800);

    std::map<int32_t, int> wins;
    for (int i = 0; i < 2000; ++i) {
        // Refilled before each spin, so that the price can always be paid and the sum checked
        // below starts from 50.
        role.crystals = 50;
        const int32_t prize =
            Find<SCResLuckyTurnRewardMessage>(Ask(CSReqLuckyTurnRewardMessage(Payment::Crystal))).turnId;
        // The rest of the body runs for the twentieth win of prize 5, which happens once at most:
        // it takes the multiplied reward, then tries to take it again.
        if (++wins[prize] != 20 || prize != 5) continue;
        AskAfterVideo(CSReqLuckyTurnRewardMultipleMessage());
        EXPECT_EQ(role.crystals, 200);
        EXPECT_EQ(Reason(CSReqLuckyTurnRewardMultipleMessage()), "奖励已经领取过了");
    }
    for (const auto& prize : tables.lucyturntable.list())
        EXPECT_NEAR(wins[prize.id], 20 * prize.weight, 60) << prize.id;
}

// As with the income, time that was counted once is never counted again, whichever way the clock goes: a clock set
// back brings no box or free spin, and tells the client that nothing timed is paid before it is back.
TEST_F(Rules, AClockSetBackOrForthBringsNoBoxOrSpinSooner) {
    struct Shift {
        const char* name;
        std::vector<int32_t> visits;  // from noon, each with a heartbeat and a request for a box
        int boxes;
        int32_t spins, nextSpin;
        int32_t heldUntil;  // from noon; -1 for never
    };
    // In the fourth row a box is granted at 100; 95 is before that and 101 just one second after
    // it, so one box is all. In the fifth, 150 lies 50 seconds after the box at 100 and brings the
    // second. In the last, 1900 seconds bring back one spin, and the next stays due at 3600
    // although the clock goes back in between.
    const Shift shifts[] = {
        {"right along", {30, 60}, 2, 0, 1800, -1},
        {"a day back, then right again", {-kDay, 22}, 1, 0, 1800, 0},
        {"a day ahead, then right again", {kDay, 22}, 1, 3, kDay + 1800, kDay},
        {"a few seconds back", {100, 95, 101}, 1, 0, 1800, 100},
        {"an hour back, then past where it was", {100, 100 - 3600, 150}, 2, 0, 1800, 100},
        {"half an hour back, with a spin due", {1900, 1900 - 1800, 1910}, 1, 1, 3600, 1900},
    };
    for (const Shift& shift : shifts) {
        SCOPED_TRACE(shift.name);
        now = kNoon;
        role = NewRole(tables, 1, 1, now);
        role.topLevel = 8;
        // Empties the wheel and places a box at noon, so that both waiting times start from the
        // same moment.
        for (int i = 0; i < 3; ++i) AskAfterVideo(CSReqLuckyTurnRewardMessage(Payment::Video));
        ASSERT_EQ(Reason(CSReqCarBoxAddMessage(2)), "");

        int boxes = 0;
        int32_t told = 0;
        for (const int32_t visit : shift.visits) {
            now = kNoon + visit;
            for (const auto& push : Ask(CGReqHeartMessage())) {
                if (push->getId() != SCResRoleAttrChangeMessage::kId) continue;
                for (const RoleAttrItem& attribute : push->As<SCResRoleAttrChangeMessage>().attrList) {
                    // Keeps the last value that was pushed; 0 means that the client was never told
                    // to wait.
                    if (attribute.type == static_cast<int32_t>(RoleAttrType::IncomeHeldUntil)) told = attribute.value;
                }
            }
            // Each granted box takes the next slot from 3 on, so a refusal comes from the time and
            // not from an occupied slot.
            if (Reason(CSReqCarBoxAddMessage(static_cast<uint8_t>(3 + boxes))).empty()) ++boxes;
        }
        const auto wheel = Find<SCResGetLuckyTurnPageMessage>(Ask(CSReqGetLuckyTurnPageMessage()));
        EXPECT_EQ(boxes, shift.boxes);
        EXPECT_EQ(wheel.freeCount, shift.spins);
        EXPECT_EQ(wheel.restoreTime - kNoon, shift.nextSpin);
        EXPECT_EQ(told, shift.heldUntil < 0 ? 0 : kNoon + shift.heldUntil);
    }
}

// One action a second: merge, else open a box, else buy the best car that the gold reaches.
TEST_F(Rules, AGreedyPlayerReachesLevel10InTenToThirtyMinutes) {
    // Refusals leave the role unchanged, so the player can simply try things and see what is
    // allowed.
    const auto tried = [&](const Message& request) { return Reason(request).empty(); };
    const auto act = [&] {
        const CarLevelBean& level = tables.carLevel.Get(role.topLevel);
        for (const CarInfo& car : role.cars) {
            // Finds the first car of the same kind. When that is another car, this one is moved
            // onto it. The lambda returns right after the request, because a merge changes the
            // list that the loop walks.
            const auto twin = std::ranges::find(role.cars, car.carTplId, &CarInfo::carTplId);
            if (twin->carId != car.carId) return tried(CSReqCarMoveMessage(car.carId, twin->posId));
        }
        if (!role.timedBoxes.empty()) return tried(CSReqCarBoxOpenMessage(role.timedBoxes[0]));
        // Boxes were dealt with above, so only cars take up slots here. Running past the last slot
        // means a full board with no two cars alike.
        int slot = 1;
        while (role.CarAt(slot)) ++slot;
        EXPECT_LE(slot, level.parkingNum) << "the board is stuck at level " << role.topLevel;
        // Asks for a box every 40 seconds at most; the rest of the time goes into buying.
        if (now % 40 == 0 && tried(CSReqCarBoxAddMessage(slot))) return true;
        // Goes from the dearest level that gold may buy down to level 1 and stops at the first
        // purchase that is granted.
        for (int wanted = cells::ReadRange(level.moneyBuyRange).last; wanted >= 1; --wanted) {
            if (tried(CSReqCarBuyMessage(kCarIdBase + wanted, PayType::Gold, slot))) return true;
        }
        return false;
    };
    for (int32_t actedAt = now; role.topLevel < 10; ++now) {
        if (act()) actedAt = now;
        // Catches a game that has come to a halt well before the limit of 30 minutes does.
        ASSERT_LT(now - actedAt, 60) << "nothing to do for a minute";
        ASSERT_LT(now - kNoon, 30 * 60);
    }
    EXPECT_GT(now - kNoon, 10 * 60);
    // Puts the time needed into the test report, so that a change in the tables shows how far it
    // moved the pace.
    RecordProperty("seconds", now - kNoon);
}

}  // namespace
}  // namespace services
