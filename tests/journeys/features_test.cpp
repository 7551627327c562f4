/*
 * Plays the shop, the sign-in week, the tasks, the effects, the prize wheel and the debug page
 * through a pilot that taps nodes by path, and compares what the screen shows with the server's
 * snapshot of the role. A test sets up a role with StartInCity, opens a page, acts, lets game time
 * pass and reads labels, sprites, toasts and request ids. Shop, SignIn and Wheel build on the
 * moves of Features. Changes to AppData are made after the start and before the page opens, so
 * that the page meets them on opening.
 */
#include <set>

#include "base/text.h"
#include "data/app_data.h"
#include "data/data_manager.h"
#include "engine/physics/physics.h"
#include "journeys/ads.h"
#include "net/data_parser.h"
#include "net/messages/turntable/turntable.h"
#include "pilot/journey.h"
#include "ui/ui_manager.h"
#include "widgets/pointer.h"
#include "widgets/sprite.h"

namespace game {
namespace {

using services::Role;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

constexpr int kBuyCar = 105111, kSignIn = 108109, kSignAhead = 108116, kListTasks = 108113, kClaimTask = 108114;
constexpr int kSpin = 142106;
constexpr int kDay = 24 * 60 * 60;

struct Features : test::Journey {
    // Waits until the page is really there, so a page that is expected to stay closed has to be
    // asked for with pilot->Open instead.
    void Open(const std::string& view) {
        pilot->Open(view);
        pilot->WaitForPage(view);
        Settle();
    }

    // Game time for a reply to come in and the page to redraw. Tests that must act sooner call
    // pilot->Tap themselves.
    void Settle() { pilot->StepSeconds(0.5); }
    void Tap(const std::string& names) { pilot->Tap(names), Settle(); }
    void TapAndWatch(const std::string& names) { pilot->Tap(names), test::WatchVideo(*pilot), Settle(); }

    // Drags the list by so many pixels, and holds still before letting go.
    void Scroll(float up) {
        // With up = 300 the finger goes down at y 410, moves 30 pixels a step to 710 by step 10,
        // and rests there through step 30, so that the list is not flung on. A negative value runs
        // the other way.
        pilot->Press({300, 560 - up / 2}), pilot->Step();
        for (int step = 1; step <= 30; ++step)
            pilot->Move({300, 560 - up / 2 + up * std::min(step, 10) / 10}), pilot->Step();
        pilot->Release({300, 560 + up / 2});
        pilot->StepSeconds(1);
    }

    bool TakesTaps(const std::string& names) { return HasEnabledCollider(*pilot->Find(names).node); }
    std::string SpriteOf(const std::string& names) { return pilot->Find(names).node->Get<Sprite>()->SpriteName(); }
    Role Server() { return pilot->Services().Snapshot(); }
    // Takes the ids gathered so far. Calling it and dropping the result just before an action
    // limits the next check to what is sent from then on.
    std::vector<int32_t> Requests() { return pilot->Services().TakeRequestIds(); }
};

struct Shop : Features {
    // Levels 1 to 4 cost gold, 5 and 6 crystals, and 3 is free.
    void Enter(int cars = 1) {
        StartInCity([=](Role& role) {
            role.topLevel = 7;
            role.gold = Money(1'000'000);
            role.crystals = 100;
            for (int slot = 1; slot <= cars; ++slot) role.AddCar(7, slot);
        });
        Open("ShopView");
    }

    // A purchase may bring an offer on top of the shop.
    void Buy(const std::string& names) {
        Tap(names);
        if (pilot->IsOpen("FreeUpLevelView")) Tap("FreeUpLevelView/btn_close");
    }
};

TEST_F(Shop, ShowsThreeBandsAndChargesThePriceItShows) {
    Enter();
    EXPECT_FALSE(pilot->Sees("0002/@_lbl_name")) << "it opens at the best car that gold buys";
    // Two sprite names are joined so that one comparison covers both. Row 0004 is sold for gold,
    // 0006 for crystals, and 0007 is still locked.
    EXPECT_EQ(SpriteOf("0004/@_sp_buy") + SpriteOf("0004/@_sp_gold"), "shop03shop07");
    EXPECT_EQ(SpriteOf("0006/@_sp_buy") + SpriteOf("0006/@_sp_gold"), "shop01shop09");
    EXPECT_EQ(SpriteOf("0007/@_sp_buy") + pilot->Text("0007/@_lbl_lock"), "shop02未解锁");
    EXPECT_FALSE(TakesTaps("0007/@_sp_buy") || pilot->Sees("0007/@_lbl_cost"));

    for (int purchase = 0; purchase < 2; ++purchase) {
        const int before = Server().crystals, shown = text::Parse<int>(pilot->Text("0005/@_lbl_cost"));
        Buy("0005/@_sp_buy");
        EXPECT_EQ(before - Server().crystals, shown);
    }
    EXPECT_EQ(pilot->Toast(), "车辆购买成功！");

    // The set swallows equal prices, so three entries mean that the prices before, after one and
    // after two purchases all differ.
    std::set<std::string> prices{pilot->Text("0004/@_lbl_cost")};
    for (int purchase = 0; purchase < 2; ++purchase) {
        Buy("0004/@_sp_buy");
        prices.insert(pilot->Text("0004/@_lbl_cost"));
    }
    EXPECT_EQ(prices.size(), 3u);
    EXPECT_EQ(ToJson(AppData::carInfoList->moneyBuyStatList), ToJson(Server().goldPurchases));
    EXPECT_EQ(ToJson(AppData::carInfoList->resourceBuyStatList), ToJson(Server().crystalPurchases));
}

TEST_F(Shop, TheFreeCarNeedsAWholeVideoAndAFullBoardClosesTheShop) {
    Enter(9);
    Scroll(-300);
    EXPECT_FALSE(pilot->Sees("0003/@_sp_buy"));
    pilot->Tap("0003/@_sp_free");
    test::SkipVideo(*pilot);
    EXPECT_FALSE(Server().CarAt(10));
    TapAndWatch("0003/@_sp_free");
    ASSERT_TRUE(Server().CarAt(10));
    EXPECT_EQ(Server().CarAt(10)->carTplId, 10003);

    // Clears the earlier ids. Nine cars and the free one fill the board, and the client itself
    // must turn the next tap away without sending a purchase.
    Requests();
    Tap("0004/@_sp_buy");
    EXPECT_EQ(pilot->Toast(), "车位已满！");
    EXPECT_FALSE(pilot->IsOpen("ShopView"));
    EXPECT_THAT(Requests(), Not(Contains(kBuyCar)));
}

TEST_F(Shop, ALevelWithoutAFreeRangeOffersNoFreeCar) {
    Enter();
    Tap("ShopView/btn_close");
    // Lowers the level on the client alone, while the shop is closed, so that the page works from
    // it when it opens again.
    AppData::MaxCarLevel = 1;
    Open("ShopView");
    EXPECT_TRUE(pilot->Sees("0003/@_sp_buy") && !pilot->Sees("@_sp_free"));
}

TEST_F(Shop, ARefusalOnOnePageDoesNotCountAPurchaseOnTheOtherTwice) {
    Enter();
    // Refusals and purchases alternate between the shop and the city's own button. A page that
    // went on waiting after its refusal would take the other page's success for its own and count
    // it as well.
    pilot->Services().RefuseNext(kBuyCar);
    Tap("0004/@_sp_buy");
    Tap("ShopView/btn_close");
    Buy("sp_buy");
    pilot->Services().RefuseNext(kBuyCar);
    Tap("sp_buy");
    Open("ShopView");
    Buy("0004/@_sp_buy");
    EXPECT_EQ(Server().cars.size(), 3u);
    EXPECT_EQ(ToJson(AppData::carInfoList->moneyBuyStatList), ToJson(Server().goldPurchases));
}

struct SignIn : Features {
    // Needs the sign-in page open. It moves the last sign-ins a day back instead of the clock
    // forward, then opens the page anew.
    void NextDay() {
        Tap("SignInView/btn_close");
        pilot->Services().EditRole([](Role& role) { role.signedInAt -= kDay, role.videoSignedInAt -= kDay; });
        Settle();
        Open("SignInView");
    }
};

TEST_F(SignIn, AWeekSinglyDoublyAndAhead) {
    StartInCity([](Role& role) { role.signedInAt = role.signInDays = 0; });
    pilot->WaitForPage("SignInView");
    const int crystals = Server().crystals;
    EXPECT_EQ(pilot->Text("0000/@_lbl_day"), "第一天");
    Tap("SignInView/@_sp_get");
    EXPECT_EQ(pilot->Toast(), "获得赛车礼盒 ");
    EXPECT_TRUE(pilot->Sees("0000/@_sp_isignin") && pilot->Sees("0000/@_lbl_day") && pilot->Sees("0001/@_lbl_anday"));
    EXPECT_FALSE(TakesTaps("SignInView/@_sp_get"));

    // Today is already signed, so the double button now brings just the day ahead, and signInDays
    // becomes 2.
    TapAndWatch("@_sp_doubleget");
    EXPECT_EQ(pilot->Toast(), "获得加速3分钟 ");
    EXPECT_FALSE(TakesTaps("SignInView/@_sp_doubleget")) << "the server signs one day ahead once a day";
    Tap("SignInView/btn_close");
    Open("SignInView");
    pilot->Step(90);  // the sign-in button shows after a second
    EXPECT_FALSE(TakesTaps("SignInView/@_sp_doubleget") || TakesTaps("SignInView/@_sp_get"));
    EXPECT_EQ(Server().signInDays, 2);
    EXPECT_TRUE(pilot->Sees("0001/@_lbl_day") && !pilot->Sees("0002/@_sp_isignin"));

    NextDay();
    TapAndWatch("@_sp_doubleget");
    EXPECT_EQ(pilot->Toast(), "获得钻石 70");
    EXPECT_EQ(Server().crystals - crystals, 70);

    NextDay();
    // Signs days 5 and 6, worth 60 and 80 crystals. With the 70 of days 3 and 4 before them and
    // the 200 of day 7 after them, that makes the 410 checked below.
    TapAndWatch("@_sp_doubleget");
    NextDay();
    EXPECT_TRUE(pilot->Sees("SignInView/@_sp_get")) << "the last day's button does not make the player wait";
    TapAndWatch("@_sp_doubleget");
    EXPECT_EQ(pilot->Toast(), "获得钻石 200");
    EXPECT_EQ(Server().crystals - crystals, 410);
    EXPECT_TRUE(pilot->Sees("@_obj_geted/label") && pilot->Sees("last/@_sp_isignin"));
    EXPECT_FALSE(pilot->Sees("@_sp_doubleget") || pilot->Locked());
}

// As on the server, a day before that of the last sign-in has had its sign-ins.
TEST_F(SignIn, AfterTheClockWasSetBackNothingIsOfferedThatTheServerRefuses) {
    StartInCity([](Role& role) { role.signedInAt += kDay, role.signInDays = 1; });
    EXPECT_FALSE(pilot->IsOpen("SignInView"));
    EXPECT_FALSE(pilot->Sees("@_sp_signdot"));
    Open("SignInView");
    // Gives the sign-in button time to show; without it the next check could pass merely because
    // the button was not there yet.
    pilot->Step(90);
    EXPECT_FALSE(TakesTaps("SignInView/@_sp_get") || TakesTaps("SignInView/@_sp_doubleget"));
    EXPECT_TRUE(pilot->Sees("0000/@_lbl_day"));
}

TEST_F(SignIn, ARefusedHalfOfADoubleLeavesNothingBehind) {
    StartInCity([](Role& role) { role.signedInAt -= kDay, role.signInDays = 2; });
    pilot->WaitForPage("SignInView");
    pilot->Services().RefuseNext(kSignIn);
    TapAndWatch("@_sp_doubleget");
    Tap("SignInView/@_sp_get");
    EXPECT_EQ(pilot->Toast(), "获得钻石 30");
    // The ids reach back beyond the refusal: neither the refused double nor the plain sign-in
    // after it may ask for the day ahead.
    EXPECT_THAT(Requests(), Not(Contains(kSignAhead)));

    NextDay();
    // Now the second half fails: day 4 is signed, day 5 is not. The repeated double has to bring
    // day 5 alone, hence 60 crystals and not 100.
    pilot->Services().RefuseNext(kSignAhead);
    TapAndWatch("@_sp_doubleget");
    TapAndWatch("@_sp_doubleget");
    EXPECT_EQ(pilot->Toast(), "获得钻石 60");
}

TEST_F(SignIn, AGroupThatTheTableLacksIsAnEmptyPage) {
    StartInCity();
    // Changed on the client alone, so the page looks up a group that is not there. A last time of
    // 0 makes a sign-in due, yet the tap must send nothing.
    AppData::SetRoleAttrCount(RoleAttrType::SignInGroup, 99);
    AppData::SetRoleAttrCount(RoleAttrType::SignInLastTime, 0);
    Open("SignInView");
    Tap("SignInView/@_sp_get");
    EXPECT_FALSE(pilot->Sees("SignInView/@_sp_gold") || pilot->Sees("SignInView/@_tex_item") || pilot->Locked());
    EXPECT_THAT(Requests(), Not(Contains(kSignIn)));
}

TEST_F(Features, TasksAreClaimedPlainOrMultipliedAndSortedByWhatIsDue) {
    StartInCity([](Role& role) {
        role.talliedAt = role.signedInAt;
        role.tallies = {{QuestGoal::Merges, 25, 120}};
        role.fetchedTasks = {2201};
    });
    pilot->Services().RefuseNext(kListTasks);
    // Asked for through the pilot, because Open would wait for a page that the refused list keeps
    // closed.
    pilot->Open("TaskView");
    Settle();
    EXPECT_FALSE(pilot->IsOpen("TaskView") || pilot->Locked());

    Open("TaskView");
    const int crystals = Server().crystals;
    // Reads 20/20 though both counts of the tally, 25 and 120, are higher: progress stops at the
    // goal.
    EXPECT_EQ(pilot->Text("0002/@_lbl_Value") + SpriteOf("0002/@_sp_icon"), "20/20renwu2");
    EXPECT_FALSE(TakesTaps("0003/@_sp_get"));
    Tap("0002/@_sp_get");
    // The refused claim must leave the page open, or the second tap would have nothing to hit.
    pilot->Services().RefuseNext(kClaimTask);
    Tap("TaskProView/btn_get");
    Tap("TaskProView/btn_get");
    EXPECT_EQ(pilot->Toast(), "获得钻石 10");
    EXPECT_TRUE(pilot->Sees("0002/@_lbl_geted"));

    Tap("@_tog_subType_2");
    EXPECT_EQ(pilot->Text("0001/@_lbl_task") + SpriteOf("0001/@_sp_icon"), "合成大师 IIchengjiu2");
    EXPECT_EQ(pilot->Text("0002/@_lbl_task"), "车库之星 I");
    Tap("0001/@_sp_get");
    EXPECT_EQ(pilot->Text("TaskProView/@_lbl_num") + pilot->Text("@_lbl_title"), "30 x 2免费二倍");
    TapAndWatch("TaskProView/btn_doubleget");
    EXPECT_EQ(pilot->Toast(), "获得钻石 60");
    EXPECT_EQ(Server().crystals - crystals, 70);
    EXPECT_EQ(pilot->Text("TaskView/@_lbl_diamond"), std::to_string(crystals + 70));

    // Seven drags bring up the far rows, where the task that was fetched before the start has been
    // sorted.
    for (int drag = 0; drag < 7; ++drag) Scroll(600);
    EXPECT_EQ(pilot->Text("0022/@_lbl_task"), "合成大师 I");
    Tap("@_tog_subType_1");
    EXPECT_TRUE(pilot->Sees("0002/@_lbl_geted"));

    pilot->Drag({300, 300}, {300, 800}, 3);
    Tap("TaskView/btn_close");
    EXPECT_THAT(pilot->Pages(), ElementsAre("MainCityView"));
}

TEST_F(Features, EffectsAreEarnedBoughtWornAndTakenOff) {
    StartInCity([](Role& role) { role.clearedStage = 5, role.crystals = 250; });
    Open("EffectTaskView");
    EXPECT_EQ(pilot->Text("0001/@_lbl_Value"), "（0/30）");
    EXPECT_FALSE(TakesTaps("0001/@_sp_videoget"));
    Tap("0002/@_sp_videoget");
    EXPECT_EQ(pilot->Toast(), "获得冰霜尾迹 ");
    Tap("0002/@_sp_up");
    EXPECT_EQ(Server().effectId, 80002);
    // A row node other than its buttons, made touchable and bound as the page binds them, changes nothing worn.
    Node& check = *pilot->Find("0002/@_obj_state/check").node;
    check.Add<BoxCollider>();
    // The check mark gets the off button's own handler, so the page has to tell by the node
    // clicked whether to act.
    EventListener::Get(check).onClick = EventListener::Get(*pilot->Find("0002/@_sp_down").node).onClick;
    Tap("0002/@_obj_state/check");
    EXPECT_EQ(Server().effectId, 80002);

    Scroll(300);
    EXPECT_EQ(pilot->Text("0006/@_lbl_cost"), "200");
    Tap("0006/@_sp_zuanget");
    EXPECT_EQ(Server().crystals, 50);
    Tap("0006/@_sp_up");
    // Putting on 0006 takes 0002 off, whose row then offers to be worn again.
    EXPECT_TRUE(pilot->Sees("0006/@_sp_down") && pilot->Sees("0002/@_sp_up"));

    Tap("EffectTaskView/btn_close");
    Open("EffectTaskView");
    Scroll(300);
    Tap("0006/@_sp_down");
    EXPECT_EQ(Server().effectId, 0);
    EXPECT_TRUE(pilot->Sees("0006/@_sp_up"));
}

struct Wheel : Features {
    // The lights in the order they came on.
    std::string WatchLights() {
        std::string seen;
        pilot->StepUntil([&] {
            for (const char light : std::string("123456")) {
                // Compares with the last light alone, so one that stays lit for many frames counts
                // once, while a second round is recorded again.
                if (pilot->Sees(std::string("@_sp_turn") + light) && !seen.ends_with(light)) seen += light;
            }
            return pilot->IsOpen("TurnTableMultipleView");
        });
        return seen;
    }
};

TEST_F(Wheel, TheLightStopsOnTheServersPrizeWhichAVideoMultiplies) {
    StartInCity();
    Open("TurnTableView");
    EXPECT_EQ(pilot->Text("TurnTableView/@_lbl_time"), "免费(3/3)");
    // No settling here, or the first lights could pass unseen.
    pilot->Tap("TurnTableView/btn_doubleget");
    pilot->Tap("Phone/claim");
    const std::string lights = WatchLights();
    // Read before the prize is claimed, which sets prizeToMultiply back to 0.
    const auto& prize = DataManager::INSTANCE.lucyturntableContainer().Get(Server().prizeToMultiply);
    // One full round and then on to the prize: an idx of 3 gives 123456123.
    EXPECT_EQ(lights, std::string("123456123456").substr(0, 6 + prize.idx));
    EXPECT_EQ(pilot->Text(fmt::format("000{}/@_lbl_award", prize.idx - 1)), prize.name);
    TapAndWatch("TurnTableMultipleView/btn_doubleget");
    EXPECT_EQ(pilot->Toast(), "获得" + prize.name + "  x 2");
    EXPECT_EQ(Server().prizeToMultiply, 0);
    EXPECT_EQ(pilot->Text("TurnTableView/@_lbl_time"), "免费(2/3)");

    Tap("btn_introduce");
    EXPECT_EQ(pilot->Text("TurnTableProView/0004/@_lbl_award") + pilot->Text("0004/@_lbl_range"), "钻石x1005%");
    Tap("TurnTableProView/btn_close");
    Tap("TurnTableView/btn_close");
    EXPECT_THAT(pilot->Pages(), ElementsAre("MainCityView"));
}

TEST_F(Wheel, PaidSpinsGrowDearerAndFreeOnesComeBack) {
    StartInCity([](Role& role) {
        role.paidSpins = 2, role.crystals = 20, role.freeSpins = 0, role.nextFreeSpinAt = role.signedInAt + 30;
    });
    Open("TurnTableView");
    Tap("TurnTableView/btn_doubleget");
    EXPECT_EQ(pilot->Toast(), "当前没有免费次数");
    EXPECT_EQ(pilot->Text("@_lbl_spendget"), "20");
    Tap("btn_spendget");
    EXPECT_TRUE(pilot->Locked());
    Tap("TurnTableMultipleView/btn_get");
    EXPECT_EQ(pilot->Text("@_lbl_spendget"), "30");

    // One crystal short of the 30 now asked, so the client must refuse by itself.
    pilot->Services().EditRole([](Role& role) { role.crystals = 29; });
    Settle();
    Requests();
    Tap("btn_spendget");
    EXPECT_EQ(pilot->Toast(), "水晶不足");
    EXPECT_THAT(Requests(), Not(Contains(kSpin)));

    pilot->StepSeconds(30);
    EXPECT_EQ(pilot->Text("TurnTableView/@_lbl_time"), "免费(1/3)");
    // A new countdown of about half an hour has begun; the seconds are left open, since some time
    // has passed already.
    EXPECT_THAT(pilot->Text("TurnTableView/@_lbl_count"), testing::StartsWith("恢复时间：00:29:"));
}

TEST_F(Wheel, APrizeThatIsNotOnItLeavesTheInputFree) {
    StartInCity([](Role& role) { role.crystals = 20; });
    Open("TurnTableView");
    pilot->Services().DelayReplies(100);
    Tap("btn_spendget");
    // The real reply is held back, and a prize id that is not on the wheel is handed to the parser
    // as if it had arrived. The page finds no light to stop on and must still lift its lock.
    SCResLuckyTurnRewardMessage unknown(77);
    Common::dataParser->RunNetEvent(unknown);
    EXPECT_FALSE(pilot->Locked());
    Tap("TurnTableView/btn_close");
    EXPECT_THAT(pilot->Pages(), ElementsAre("MainCityView"));
}

TEST_F(Wheel, APrizeThatComesAfterThePageHasClosedLeavesTheInputFree) {
    StartInCity([](Role& role) { role.crystals = 20; });
    Open("TurnTableView");
    pilot->Services().DelayReplies(1);
    // Tapped without settling, so that the page closes while the reply is still on its way. The
    // three seconds that follow let it arrive with no page to receive it.
    pilot->Tap("btn_spendget");
    Common::uiManager->CloseUI();
    pilot->StepSeconds(3);
    EXPECT_FALSE(pilot->Locked());
}

TEST_F(Features, TheDebugPageLiftsLocksAndSendsWhatWasTyped) {
    StartInCity();
    Common::uiManager->lockEvent(9999);
    Open("GMView");
    Tap("GMView/input");
    // The colour tag and the Chinese characters must reach the server unchanged.
    pilot->Type("[ff0000]你好");
    Settle();
    Tap("GMView/btn_get");
    EXPECT_EQ(pilot->Toast(), "success");
    EXPECT_EQ(Server().slogan, "[ff0000]你好");
}

}  // namespace
}  // namespace game
