// The merge city, played by pointer against the local services.

#include "journeys/city.h"

#include "base/clock.h"
#include "base/files.h"
#include "core/event_manager.h"
#include "data/app_data.h"
#include "engine/random.h"
#include "engine/render/graphics.h"
#include "journeys/ads.h"
#include "pilot/journey.h"
#include "ui/guide_state.h"
#include "ui/page_rules.h"
#include "ui/ui_manager.h"

namespace test {
namespace {

using game::AppData;
using game::Money;
using services::Role;
using testing::ElementsAre;

constexpr int kBuy = 105111, kSell = 105112, kMove = 105115, kAddBox = 105125, kOpenBox = 105126, kAddItemBox = 105142;

// Throws when the amount does not fit into 64 bits, so the tests keep their sums below that.
int64_t Number(const Money& money) { return std::stoll(money.getStringValue()); }

// A test sets the role up with Start, acts through Tap and Drag, which wait for the game to come
// to rest, and then compares boards and requests.
class City : public Journey {
protected:
    void Start(int topLevel, Board board, int64_t gold = 0, int crystals = 0) {
        StartInCity([=](Role& role) {
            SetBoard(role, topLevel, board);
            role.gold = Money(gold);
            role.crystals = crystals;
        });
        // Forgets the requests of the login, so that Sent counts from here.
        Server().TakeRequestIds();
    }

    services::LocalServices& Server() { return pilot->Services(); }

    // Since the last call.
    int Sent(int requestId) { return static_cast<int>(std::ranges::count(Server().TakeRequestIds(), requestId)); }

    // Until the replies are in and the effects have played.
    void Settle() {
        // Gives a tap or drop three frames to take the input lock. Without them the wait below
        // could end before the request had even begun.
        pilot->Step(3);
        ASSERT_TRUE(pilot->StepUntil([&] { return !pilot->Locked(); }));
        pilot->StepSeconds(0.7);
    }

    // A failed ASSERT in Settle leaves Settle alone; the failure is recorded and the test runs on.
    void Tap(std::string_view names) { pilot->Tap(names), Settle(); }
    void Drag(int from, std::string_view to) { DragCar(*pilot, from, to), Settle(); }
    void TapAndWatch(std::string_view names) { pilot->Tap(names), WatchVideo(*pilot), Settle(); }

    // Compares the screen with the server as well as with the expected board, since the client may
    // show a move that the server did not make.
    void ExpectBoard(const Board& board) {
        EXPECT_EQ(ShownBoard(), board);
        EXPECT_EQ(ServerBoard(*pilot), board);
    }

    // Buys level-1 cars and sells them again until the level-up is offered, for the car in slot 1.
    int BuyUntilOffered() {
        for (int purchases = 1; purchases < 60; ++purchases) {
            // Needs an empty board to start with: the new car then lands in slot 1, from where the
            // drag below sells it. The car that brings the offer is not sold, so the caller finds
            // it still in slot 1.
            Tap("sp_buy");
            if (pilot->IsOpen("FreeUpLevelView")) return purchases;
            Drag(1, "@_sp_back");
        }
        throw std::runtime_error("no level-up was offered");
    }
};

class CityOnALink : public City, public testing::WithParamInterface<double> {};
// Every TEST_P of this fixture runs twice, with immediate replies and with late ones, and must end
// the same.
INSTANTIATE_TEST_SUITE_P(ReplyDelay, CityOnALink, testing::Values(0, 2));

TEST_P(CityOnALink, BuysMovesSellsAndMerges) {
    Start(1, {1}, 1000);
    Server().DelayReplies(GetParam());
    EXPECT_EQ(pilot->Text("@_lbl_buy"), "100");
    Tap("sp_buy");
    // A tap on a free slot buys onto that slot, whereas sp_buy filled the first free one.
    Tap(Slot(5));
    ExpectBoard({1, 1, 0, 0, 1});
    EXPECT_EQ(pilot->Text("@_lbl_buy"), "107");
    // Three level-1 cars at 4 a second.
    EXPECT_EQ(pilot->Text("@_lbl_sudu"), "12/秒");

    Drag(5, Slot(3));
    ExpectBoard({1, 1, 1});
    Drag(3, "@_sp_back");
    ExpectBoard({1, 1});
    // The merged car stands where the drag ended, so slot 1 is freed. Level 2 is new to this
    // player, which opens CarShowView; closing it without a video pays 5.
    Drag(1, Slot(2));
    pilot->WaitForPage("CarShowView");
    EXPECT_EQ(pilot->Text("@_lbl_name"), "小甲虫 Lv.2");
    Tap("CarShowView/btn_close");
    EXPECT_EQ(pilot->Toast(), "获得钻石 5");
    EXPECT_EQ(pilot->Text("@_lbl_diamond"), "5");
    ExpectBoard({0, 2});
}

TEST_P(CityOnALink, CarsOfDifferentLevelsChangePlaces) {
    Start(2, {2, 1});
    Server().DelayReplies(GetParam());
    Drag(1, Slot(2));
    ExpectBoard({1, 2});
}

TEST_F(City, ADraggedCarFollowsTheFingerAndItsTwinsLightUp) {
    Start(3, {2, 1, 2});
    pilot->Press(pilot->Find(Slot(1)).Center());
    pilot->Step();
    pilot->Move({300, 900});
    pilot->Step();
    EXPECT_EQ(pilot->Find(Slot(1, "@_tex_car")).Center(), Vec2(300, 900));
    // Slot 3 holds the same level as the dragged car. Slot 2 has another level, and the dragged
    // car does not mark itself.
    for (const int slot : {1, 2, 3}) EXPECT_EQ(pilot->Sees(Slot(slot, "@_sp_same")), slot == 3) << slot;

    // No slot takes the car at this point, so it has to return to the centre of its own card.
    pilot->Release({300, 900});
    pilot->Step();
    EXPECT_FALSE(pilot->Sees("@_sp_same"));
    EXPECT_EQ(pilot->Find(Slot(1, "@_tex_car")).Center(), pilot->Find(Slot(1, "@_tex_card")).Center());
}

TEST_F(City, TheShowroomCarTurnsUnderTheFinger) {
    Start(1, {1});
    const Sighting showroom = pilot->Find("@_obj_showroom");
    const Node& car = *showroom.node->Find("../view/@_obj_role");
    const float before = car.LocalEulerAngles().y;
    pilot->Drag(showroom.Center(), showroom.Center() + Vec2(200, 0), 3);
    // 200 units to the right make -100 degrees, half a degree per unit against the finger.
    EXPECT_NEAR(car.LocalEulerAngles().y - before, -100, 5) << "it also turns slowly by itself";
}

TEST_F(City, ADropCountsOnlyWithinReachOfAPlaceThatTakesIt) {
    Start(3, {2, 1, 0, kTimedBox});
    // Refusing the request lets the same board serve for all the drops; the count tells whether
    // the drop was taken at all.
    const auto drop = [&](Vec2 point, int request) {
        Server().RefuseNext(request);  // keeps the board as it is
        pilot->Drag(pilot->Find(Slot(1)).Center(), point, 3);
        Settle();
        return Sent(request);
    };
    const Vec2 car = pilot->Find(Slot(2, "@_tex_car")).Center(), bin = pilot->Find("@_sp_back").Center();
    EXPECT_EQ(drop(car + Vec2(0, 91), kMove), 0);
    EXPECT_EQ(drop(pilot->Find(Slot(4)).Center(), kMove), 0) << "a box";
    EXPECT_EQ(drop(pilot->Find(Slot(8)).Center(), kMove), 0) << "a locked slot";
    // Together with the drop at 91 this puts the reach of a car at about 90 units, measured from
    // its picture. For the bin, 71 and 69 put it at about 70.
    EXPECT_EQ(drop(car + Vec2(0, 89), kMove), 1);
    EXPECT_EQ(drop(bin - Vec2(71, 0), kSell), 0);
    EXPECT_EQ(drop(bin - Vec2(69, 0), kSell), 1);
    ExpectBoard({2, 1, 0, kTimedBox});  // the car is back after both refusals
}

TEST_F(City, AFullBoardAndTopCarsAreTurnedDownWithoutARequest) {
    Start(30, {30, 30, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    Tap("sp_buy");
    EXPECT_EQ(pilot->Toast(), "车位已满！");
    Drag(1, Slot(2));
    EXPECT_EQ(pilot->Toast(), "你赛车已是最高等级");
    // Other requests may go out meanwhile, so the check rules out these two instead of asking for
    // an empty list.
    EXPECT_THAT(Server().TakeRequestIds(), testing::Each(testing::Not(testing::AnyOf(kBuy, kMove))));
}

TEST_F(City, AShopPurchaseAfterARefusedOneIsCountedOnce) {
    Start(1, {1}, 1000);
    Server().RefuseNext(kBuy);
    Tap("sp_buy");
    Tap("sp_shop");
    Tap("ShopView/0001/@_sp_buy");
    ExpectBoard({1, 1});
    // The price goes 100, 103, 107 with the purchases counted. 107 here would mean that the
    // refused one was counted too.
    EXPECT_EQ(pilot->Text("@_lbl_buy"), "103");
}

// The debug page lifts the busy indicator's lock, and a second purchase goes out before the first is answered: each
// reply finds the page, and the second lets go of the input.
TEST_F(City, TwoPurchasesUnderWayAtOnceAreBothShown) {
    Start(1, {1}, 1000);
    // Late enough that the first reply is still out when the second purchase is sent.
    Server().DelayReplies(10);
    pilot->Tap("sp_buy");
    pilot->Open("GMView");
    pilot->Tap("GMView/btn_close");
    pilot->Tap("sp_buy");
    pilot->Step();
    ASSERT_EQ(ShownBoard(), Board({1})) << "both still await their replies";
    Settle();
    EXPECT_EQ(Sent(kBuy), 2);
    ExpectBoard({1, 1, 1});
}

// Takes the place of the guide page and reports that it is playing and holds the input, which puts
// the city under the rules of the guide without running one.
struct PlayingGuide : game::BasePageCtrl, game::IGuide {
    void OpenUI() override {}
    void Awake(Node&) override {}
    bool IsPlaying() const override { return true; }
    bool HoldsInput() const override { return true; }
    int NowFrameId() const override { return 0; }
};

TEST_F(City, DuringTheGuideCarsAreOnlyBoughtAndMerged) {
    Start(2, {1}, 1000);
    game::PageCtrlManager::Instance().Register<PlayingGuide>("GuideView");
    std::vector<int> finishedSteps;
    game::EventManager::AddListener(game::EventConst::EVENT_GUIDECOMP,
                                    Delegate<int>([&](int step) { finishedSteps.push_back(step); }));
    Tap("sp_buy");
    EXPECT_TRUE(AppData::AutoMergeState);
    // Moving to a free slot and selling are both ignored during the guide, so the board stays as
    // the purchase left it.
    Drag(2, Slot(3));
    Drag(2, "@_sp_back");
    ExpectBoard({1, 1});
    Drag(2, Slot(1));
    ExpectBoard({2});
    // The purchase completes 1201 and the merge 1202; the two drags that were ignored complete
    // nothing.
    EXPECT_THAT(finishedSteps, ElementsAre(1201, 1202));
}

// A role's top level, gold and earlier purchases, with the price that the buy button must then
// show.
struct Offer {
    int topLevel;
    int64_t gold;
    int16_t purchasesOfLevel3;
    const char* price;
};
void PrintTo(const Offer& offer, std::ostream* out) { *out << offer.price << "_with_" << offer.gold; }

class QuickBuy : public City, public testing::WithParamInterface<Offer> {};
// Levels 1 to 4 start at 100, 480, 2200 and 9900.
INSTANTIATE_TEST_SUITE_P(Offers, QuickBuy,
                         testing::Values(Offer{7, 0, 0, "100"},        // nothing is affordable
                                         Offer{7, 2200, 0, "480"},     // just level 3, but two of level 2 cost less
                                         Offer{7, 10'000, 0, "2.2K"},  // likewise a level up
                                         Offer{7, 10'000, 7, "9.9K"},  // level 3 has grown too dear for that
                                         Offer{12, 0, 0, "2.2K"}));    // the fallback, level 4, likewise

// With 10,000 gold a level-4 car at 9900 is within reach, but two of level 3 cost 4400, so level 3
// is offered. After seven purchases of level 3 the offer changes to level 4, which takes a level-3
// price above 4950.
TEST_P(QuickBuy, OffersTheCarThatIsBestValue) {
    StartInCity([offer = GetParam()](Role& role) {
        SetBoard(role, offer.topLevel, {});
        role.gold = Money(offer.gold);
        // Template ids are 10000 plus the level, so 10003 is level 3.
        role.goldPurchases = {{10003, offer.purchasesOfLevel3}};
    });
    EXPECT_EQ(pilot->Text("@_lbl_buy"), GetParam().price);
    // Gray means that the offered car cannot be paid for, which is the case in the rows without
    // gold.
    EXPECT_EQ(pilot->Find("sp_buy").node->Get<Sprite>()->IsGray(), GetParam().gold == 0);
}

TEST_F(City, ShortOfGoldThePlayerIsOfferedSomeForAVideo) {
    Start(1, {});
    Tap("sp_buy");
    EXPECT_EQ(pilot->Text("FreeGoldView/@_lbl_cost"), "100");
    Tap("btn_noget");
    Tap("sp_buy");
    // Counted from the start of the test: the tap that opened FreeGoldView sent nothing, and the
    // one after declining did. The server refuses it and no page opens.
    EXPECT_EQ(Sent(kBuy), 1) << "for five seconds the server decides";
    EXPECT_THAT(pilot->Pages(), ElementsAre("MainCityView"));

    pilot->StepSeconds(5);
    Tap("sp_buy");
    TapAndWatch("FreeGoldView/btn_get");
    EXPECT_EQ(pilot->Toast(), "获得金币 100");
    // The video paid 100, exactly the price of one level-1 car.
    Tap("sp_buy");
    ExpectBoard({1});
}

TEST_F(City, BoxesComeOnTimeAndOpenAtATapOrAfterTenSeconds) {
    Start(2, {2, kTimedBox, kItemBox, kTimedBox});
    Tap(Slot(4, "@_sp_box"));
    ExpectBoard({2, kTimedBox, kItemBox, 1});

    // Gives the seconds, rounded, until the slot shows the content. Each call starts its own
    // count, so the results are times from one event to the next.
    const auto secondsUntil = [&](int slot, int content) {
        const double start = Clock::Steady();
        EXPECT_TRUE(pilot->StepUntil([&] { return ShownBoard()[slot - 1] == content; }, 40));
        return std::lround(Clock::Steady() - start);
    };
    secondsUntil(2, 1);
    // Both boxes were there from the start and are due together, yet the second opens a second
    // after the first.
    EXPECT_EQ(secondsUntil(3, 1), 1) << "one box a second";
    secondsUntil(5, kTimedBox);
    EXPECT_EQ(secondsUntil(5, 1), 10);
    // The box in slot 5 took 10 seconds to open and this one comes 11 later, which makes the 21.
    EXPECT_EQ(secondsUntil(6, kTimedBox), 11) << "21 seconds after the last";
}

TEST_F(City, BoxItemsFillTheSlotsAsTheyFree) {
    Start(2, {2, 2, 1, 1});
    Server().EditRole([](Role& role) { role.AddItems(game::kCarBoxItemId, 3); });
    Settle();
    // Level 2 has six slots open, so two of the three items become boxes and the third waits. The
    // merge below frees slot 3, and it goes there.
    ExpectBoard({2, 2, 1, 1, kItemBox, kItemBox});
    EXPECT_EQ(Sent(kAddItemBox), 2);
    Drag(3, Slot(4));
    ExpectBoard({2, 2, kItemBox, 2, kItemBox, kItemBox});
}

TEST_F(City, BoxItemsOnASlowLinkLeaveTheBoardToThePlayer) {
    Start(2, {2, 2}, 1000);
    Server().DelayReplies(2);
    Server().EditRole([](Role& role) { role.AddItems(game::kCarBoxItemId, 16); });
    ASSERT_TRUE(pilot->StepUntil([&] { return ShownBoard()[2] == kItemBox; }));
    // Checked on every frame between two boxes: placing them must not lock the input, or a player
    // with many items could do nothing on a slow link.
    while (ShownBoard()[3] != kItemBox) {
        ASSERT_FALSE(pilot->Locked()) << ::testing::PrintToString(ShownBoard());
        pilot->Step();
    }
    // The next box is on its way to slot 5, which is therefore not for sale.
    pilot->Tap(Slot(5));
    // Slot 6 is free and not promised to a box, so this tap is the one purchase counted below.
    pilot->Tap(Slot(6));
    Server().DelayReplies(0);
    // Long enough for the boxes to arrive and open by themselves, each into a level-1 car.
    pilot->StepSeconds(20);
    ExpectBoard({2, 2, 1, 1, 1, 1});
    const std::vector<int32_t> sent = Server().TakeRequestIds();
    EXPECT_EQ(std::ranges::count(sent, kBuy), 1);
    EXPECT_EQ(std::ranges::count(sent, kAddItemBox), 3);
    // Of 16 items three were spent, on slots 3, 4 and 5. The other 13 wait for room.
    EXPECT_EQ(Server().Snapshot().ItemCount(game::kCarBoxItemId), 13);
}

TEST_F(City, ARefusedBoxGivesBackNoLockThatItDidNotTake) {
    Start(2, {2});
    game::UIManager& pages = *game::UIManager::Instance;
    // With a lock of 7 already held, a refusal that released a lock the box request had not taken
    // would show as 6.
    pages.lockEvent(7);  // as the guide or a turning wheel holds input
    Server().RefuseNext(kAddBox);
    // Covers one interval of 21 seconds but not two, hence a single request.
    pilot->StepSeconds(25);
    EXPECT_EQ(Sent(kAddBox), 1);
    EXPECT_EQ(pages.UILockCount, 7);
    ExpectBoard({2});
}

TEST_F(City, ABoxTappedOnASlowLinkIsNotAlsoOpenedByTheTimer) {
    Start(2, {kTimedBox});
    // Longer than the ten seconds after which a box opens by itself, so the timer runs out while
    // the reply to the tap is still awaited.
    Server().DelayReplies(12);
    Tap(Slot(1, "@_sp_box"));
    EXPECT_EQ(Sent(kOpenBox), 1);
}

TEST_F(City, TheFirstLevelHasNoBoxes) {
    Start(1, {1});
    // Time for two boxes at 21 seconds apart, if this level had any.
    pilot->StepSeconds(45);
    EXPECT_EQ(Sent(kAddBox), 0);
}

TEST_P(CityOnALink, AutoMergeAsksOnceForEachPairAndGoesOnAfterARefusal) {
    Start(30, {30, 30, 1, 1, 1, 1}, 1'000'000'000'000'000);
    TapAndWatch("btn_auto");
    Server().DelayReplies(GetParam());
    pilot->StepSeconds(10);
    // Four cars of level 1 make two of level 2 and those one of level 3: three merges. The two
    // cars of level 30 are at the top and are left alone.
    EXPECT_EQ(Sent(kMove), 3);
    ExpectBoard({30, 30, 0, 0, 0, 3});
    // The video gave three minutes, of which a little over ten seconds are gone.
    EXPECT_THAT(pilot->Text("@_lbl_auto"), testing::StartsWith("02:"));

    Server().RefuseNext(kMove);
    Tap("sp_buy");
    Tap("sp_buy");
    pilot->StepSeconds(7);
    // The two bought cars form a pair; the first request for it is refused and the second goes
    // through.
    EXPECT_EQ(Sent(kMove), 2);
}

TEST_F(City, TheRefusalOfAnotherRequestDoesNotMakeAutoMergeAskTwice) {
    Start(30, {30, 30, 1, 1, 1, 1});
    TapAndWatch("btn_auto");
    Server().DelayReplies(2);
    game::BaseCtrl::showProcess();
    // No reward is due, so this is refused while a merge may be waiting for its reply. Taking the
    // refusal for the merge's own would send a fourth kMove.
    game::BaseCtrl::sendSocket(game::CSReqCarUnlockRewardFetchMessage(game::FetchType::Plain));
    pilot->StepSeconds(15);
    EXPECT_EQ(Sent(kMove), 3);
    ExpectBoard({30, 30, 0, 0, 0, 3});
}

TEST_F(City, ACarThatAutoMergeTakesFromUnderTheFingerIsNotSold) {
    Start(2, {1, 1});
    const Vec2 bin = pilot->Find("@_sp_back").Center();
    pilot->Press(pilot->Find(Slot(2)).Center());
    pilot->Step();
    pilot->Move(bin);
    // Starts auto-merge while the finger holds the car of slot 2 over the bin.
    AppData::AutoMergeTime = 2;
    // The release must come after the merge. Slot 2 then holds a new car of level 2, and the drag
    // that began with the old one must not sell it.
    ASSERT_TRUE(pilot->StepUntil([] { return ShownBoard()[0] == kEmpty; }));
    pilot->Release(bin);
    Settle();
    ExpectBoard({0, 2});
}

TEST_F(City, TheShowroomCarTurnsWithTheFinger) {
    Start(1, {1});
    const Sighting showroom = pilot->Find("@_obj_showroom");
    const Node& turntable = *showroom.node->Find("../view/@_obj_role");
    const float before = turntable.LocalEulerAngles().y;
    pilot->Drag(showroom.Center(), showroom.Center() + Vec2(180, 0), 3);
    // The remainder folds the difference into -180 to 180, so passing through 0 does not matter:
    // from 10 to 280 degrees counts as -90.
    EXPECT_NEAR(std::remainder(turntable.LocalEulerAngles().y - before, 360), -90, 5);
}

TEST_F(City, ALevelReachedDuringARaceIsPresentedAfterIt) {
    Start(1, {1, 1});
    pilot->Tap("entergame");
    pilot->WaitForPage("FightView");
    // Lets the two cars merge while the race page is open. The new level counts at once, but its
    // page has to wait.
    AppData::AutoMergeTime = 10;
    pilot->StepSeconds(2);
    EXPECT_EQ(AppData::MaxCarLevel, 2);
    EXPECT_FALSE(pilot->IsOpen("CarShowView"));

    pilot->WaitForPage("GameOverView", 60);
    pilot->Tap("GameOverView/btn_get");
    pilot->WaitForPage("CarShowView");
    Tap("CarShowView/btn_close");
    EXPECT_EQ(ShownBoard()[1], 2);
    EXPECT_THAT(pilot->Pages(), ElementsAre("MainCityView"));
}

TEST_F(City, TheButtonsOpenTheirPagesAndSwitchTheSound) {
    Start(1, {1});
    // A map is walked in the order of its keys, so the buttons are pressed alphabetically, not as
    // listed here.
    for (const auto& [button, view] : std::map<std::string, std::string>{{"sp_shop", "ShopView"},
                                                                         {"btn_sign", "SignInView"},
                                                                         {"btn_task", "TaskView"},
                                                                         {"btn_effect", "EffectTaskView"},
                                                                         {"btn_turn", "TurnTableView"},
                                                                         {"refresh", "SelectCarView"}}) {
        Tap(button);
        EXPECT_THAT(pilot->Pages(), ElementsAre("MainCityView", view));
        Tap(view + "/btn_close");
    }
    for (const bool muted : {true, false}) {
        Tap("btn_sound");
        // The icon stands for silence: the first tap mutes and shows it, the second hides it.
        EXPECT_EQ(pilot->Sees("@_sp_sound"), muted);
    }
    // The first button brings btn_side out and btn_side puts itself away, so this order is
    // required.
    for (const std::string button : {"@_sp_side", "btn_side"}) {
        Tap(button);
        EXPECT_EQ(pilot->Sees("btn_side"), button == "@_sp_side");
    }
}

TEST_F(City, ALevelUpIsOfferedByChanceAndHoldsAutoMerge) {
    Start(1, {}, 1'000'000);
    // The offer is a matter of chance, but it must not come within the first twelve purchases.
    EXPECT_GT(BuyUntilOffered(), 12);
    // Auto-merge pauses while the offer is open, so that the car it is for cannot be merged away;
    // it resumes once the video is paid out.
    EXPECT_FALSE(AppData::AutoMergeState);
    EXPECT_EQ(pilot->Text("@_lbl_lowlevel"), "Lv.01");
    EXPECT_EQ(pilot->Text("@_lbl_heighname"), "小甲虫");
    TapAndWatch("FreeUpLevelView/btn_get");
    EXPECT_TRUE(AppData::AutoMergeState);
    ExpectBoard({2});

    EXPECT_THAT(pilot->Pages(), ElementsAre("MainCityView", "CarShowView"));
    TapAndWatch("CarShowView/btn_get");
    EXPECT_EQ(pilot->Toast(), "获得钻石 15");
    EXPECT_EQ(Server().Snapshot().crystals, 15);
}

TEST_F(City, ATopCarIsNeverOfferedALevelUp) {
    Start(30, {30});
    // Since the offer depends on chance, a single try could pass by luck; a hundred make that
    // unlikely.
    for (int purchase = 0; purchase < 100; ++purchase) {
        game::BaseCtrl::EnterPageView("FreeUpLevelView", game::CarInfo(1, 10030, 1, 0));
    }
    Settle();
    EXPECT_THAT(pilot->Pages(), ElementsAre("MainCityView"));
    EXPECT_TRUE(AppData::AutoMergeState);
}

TEST_F(City, ASpeedUpMultipliesIncomeAndThePredictionKeepsUp) {
    Start(1, {1, 1}, 0, 25);
    Tap("sp_rocket");
    EXPECT_EQ(pilot->Text("@_lbl_count"), "获取60秒加速时间");
    EXPECT_EQ(pilot->Text("@_lbl_spendget"), "10");
    Tap("btn_spendget");
    EXPECT_EQ(pilot->Toast(), "加速成功");
    Tap("AddSpeedView/btn_close");
    EXPECT_EQ(pilot->Text("@_lbl_diamond"), "15");
    // Two cars at 4 a second make 8, and the speed-up multiplies by five.
    EXPECT_EQ(pilot->Text("@_lbl_sudu"), "40/秒");
    EXPECT_EQ(pilot->Text("@_lbl_speedtimes"), "9");
    const Node& rain = *pilot->Find("backdrop").node->Find("../@_obj_speedEffect");
    EXPECT_EQ(rain.ChildCount(), 1);

    for (int second = 0; second < 70; ++second) {
        pilot->StepSeconds(1);
        // The speed-up lasts 60 seconds, so the 70 rounds run through its end as well. Client and
        // server may differ by three seconds of the fast income, 120 gold.
        ASSERT_NEAR(Number(AppData::CurGoldMoney), Number(Server().Snapshot().gold), 3 * 40) << second;
    }
    EXPECT_EQ(pilot->Text("@_lbl_sudu"), "8/秒");
    EXPECT_EQ(pilot->Text("sp_rocket/@_lbl_num"), "x5");
    EXPECT_EQ(rain.ChildCount(), 0);
}

// As on the server, a day before that of the last speed-up is that day: its count stands, and its time sets no clock.
TEST_F(City, AfterTheClockWasSetBackTheDaysSpeedUpsStand) {
    StartInCity([](Role& role) {
        role.speedUpAt = role.lastLoginAt + 24 * 60 * 60;
        role.speedUps = 9;
        role.crystals = 30;
    });
    // Ten a day, of which nine are used. A client that took the later date for another day would
    // show 10.
    EXPECT_EQ(pilot->Text("@_lbl_speedtimes"), "1");
    Tap("sp_rocket");
    EXPECT_EQ(pilot->Text("@_lbl_count"), "获取120秒加速时间");
    Tap("btn_spendget");
    EXPECT_EQ(pilot->Toast(), "加速成功");
    EXPECT_NEAR(AppData::ServerTimeNow(), Clock::UnixSeconds(), 2);
    // The count goes on from 9; starting the day afresh would have left 1.
    EXPECT_EQ(Server().Snapshot().speedUps, 10);
    Tap("AddSpeedView/btn_close");
    EXPECT_EQ(pilot->Text("@_lbl_speedtimes"), "0");
}

TEST_F(City, FreeDiamondsRunOutAndComeBackTheNextDay) {
    // Four claims are already made on the day of the login, so the one below is the fifth and
    // last, and the button goes away after it.
    StartInCity([](Role& role) { role.diamondsAt = role.lastLoginAt, role.diamondClaims = 4; });
    EXPECT_EQ(pilot->Text("@_lbl_getzuanshi"), "+30");
    TapAndWatch("btn_freezuanshi");
    EXPECT_EQ(pilot->Toast(), "获得钻石x30");
    EXPECT_FALSE(pilot->Sees("btn_freezuanshi"));

    // Moves the client's idea of the server time by whole days through a copied heartbeat. The
    // server's own clock stays where it is.
    const auto beatAt = [&](int32_t days) {
        game::GCResHeartMessage beat = *AppData::heart_msg;
        beat.currTs = static_cast<int32_t>(Clock::UnixSeconds()) + days * 24 * 60 * 60;
        AppData::UpdateServerTimeNow(beat);
        pilot->Step();
    };
    beatAt(-1);
    EXPECT_FALSE(pilot->Sees("btn_freezuanshi")) << "as on the server, a day before that of the claims has had them";
    beatAt(1);
    EXPECT_EQ(pilot->Text("@_lbl_getzuanshi"), "+10");
    EXPECT_TRUE(pilot->Sees("@_sp_signdot"));
}

// With the game open across midnight, the city offers the new day within a heartbeat, and pays what it offers.
TEST_F(City, ANewDayShowsWithinAHeartbeatOfMidnight) {
    const int64_t base = std::max<int64_t>(Clock::IsVirtual() ? Clock::UnixSeconds() : 0, 1'767'582'000);
    // The start of the local day two after that of `base`. From noon of day 100 this is the start
    // of day 102, 36 hours on, so the clock set below is still ahead of `base`.
    int64_t midnight = (Clock::LocalDay(base) + 2) * 24 * 60 * 60;
    // Turns local time into Unix time with the zone offset in force at that midnight.
    midnight -= Clock::ZoneOffset(midnight);
    // Written before the launch, so that the game starts 40 seconds ahead of midnight.
    files::Replace(home.Path() + "/pilot_clock", std::to_string(midnight - 40));
    StartInCity([](Role& role) {
        role.diamondsAt = role.speedUpAt = role.lastLoginAt;
        role.diamondClaims = 1;
        role.speedUps = 10;
    });
    // The login has to fit into those 40 seconds, or there would be no old day left to look at.
    ASSERT_LT(Clock::UnixSeconds(), midnight);
    EXPECT_EQ(pilot->Text("@_lbl_getzuanshi"), "+15");
    EXPECT_EQ(pilot->Text("@_lbl_speedtimes"), "0");
    EXPECT_FALSE(pilot->Sees("@_sp_signdot"));

    ASSERT_TRUE(pilot->StepUntil([&] { return Clock::UnixSeconds() >= midnight; }, 60));
    ASSERT_TRUE(pilot->StepUntil([&] { return pilot->Text("@_lbl_getzuanshi") == "+10"; }, 21))
        << "no new day within a heartbeat";
    EXPECT_TRUE(pilot->Sees("@_sp_signdot"));
    EXPECT_EQ(pilot->Text("@_lbl_speedtimes"), "10");
    // The gain is taken from the server, so that the amount offered and the amount paid are both
    // checked.
    const int crystals = Server().Snapshot().crystals;
    TapAndWatch("btn_freezuanshi");
    EXPECT_EQ(pilot->Toast(), "获得钻石x10");
    EXPECT_EQ(Server().Snapshot().crystals - crystals, 10);

    Tap("btn_sign");
    pilot->StepSeconds(1.5);  // the sign-in button shows after a second
    Tap("SignInView/@_sp_get");
    EXPECT_TRUE(pilot->IsOpen("SignInView"));
    EXPECT_FALSE(pilot->Sees("@_sp_signdot")) << "the dot goes when the sign-in is answered";
}

// After the clock was set back, the server pays nothing timed until the clock is where it was; the city shows no
// income, no speed-up and asks for no box meanwhile, and then goes on as the server does.
TEST_F(City, AfterTheClockWasSetBackTheCityShowsWhatTheServerPays) {
    StartInCity([](Role& role) {
        SetBoard(role, 8, {1, 1});
        // Income is paid up to 40 seconds after the login, as if the clock had been further on
        // before. The speed-up ends 60 seconds after that point.
        role.paidUntil = role.lastLoginAt + 40;
        role.speedUpEndsAt = role.paidUntil + 60;
    });
    const Node& rain = *pilot->Find("backdrop").node->Find("../@_obj_speedEffect");
    const auto expectGoldAsPaid = [&](int second) {
        ASSERT_NEAR(Number(AppData::CurGoldMoney), Number(Server().Snapshot().gold), 3 * 40) << second;
    };
    const int32_t heldUntil = Server().Snapshot().heldUntil;
    ASSERT_GT(heldUntil, Clock::UnixSeconds() + 30);
    // Called for its side effect: it empties the list, so the count after the loop covers the hold
    // alone.
    Sent(kAddBox);
    // Stops a second short of the end, where client and server may not switch in the same frame.
    for (int second = 0; Clock::UnixSeconds() < heldUntil - 1; ++second) {
        ASSERT_EQ(pilot->Text("@_lbl_sudu"), "0/秒") << second;
        ASSERT_FALSE(pilot->Sees("sp_rocket/@_lbl_second")) << second;
        ASSERT_EQ(rain.ChildCount(), 0) << second;
        expectGoldAsPaid(second);
        pilot->StepSeconds(1);
    }
    EXPECT_EQ(Sent(kAddBox), 0);
    pilot->StepSeconds(3);
    EXPECT_EQ(pilot->Text("@_lbl_sudu"), "40/秒");
    // About two of the 60 seconds have passed, so between 50 and 59 are left.
    EXPECT_THAT(pilot->Text("sp_rocket/@_lbl_second"), testing::StartsWith("00:5"));
    EXPECT_EQ(rain.ChildCount(), 1);
    // Until the first box, whose car would pay by rounds of its own.
    for (int second = 0; second < 15; ++second) {
        pilot->StepSeconds(1);
        expectGoldAsPaid(second);
    }
    int boxes = 0;
    // Sent empties the list whenever it is called, so the count has to be summed up over the
    // frames.
    EXPECT_TRUE(pilot->StepUntil([&] { return (boxes += Sent(kAddBox)) > 0; }, 30)) << "no box after the hold";
    pilot->StepSeconds(60);
    EXPECT_TRUE(pilot->Sees("sp_rocket/@_lbl_num") && !pilot->Sees("sp_rocket/@_lbl_second"));
}

// The count-down starts from the whole length granted: our clock is not a second behind the server's.
TEST_F(City, AGrantedSpeedUpCountsDownFromItsWholeLength) {
    Start(1, {1});
    // A heartbeat late in its second, and the grant early in the next.
    ASSERT_TRUE(pilot->StepUntil([] { return Clock::UnixMilliseconds() % 1000 >= 900; }, 2));
    game::GCResHeartMessage beat = *AppData::heart_msg;
    beat.currTs = static_cast<int32_t>(Clock::UnixSeconds());
    // The milliseconds matter here. A heartbeat at 10.95 taken for 10.00 would put the clock 0.95
    // behind, and a grant of 180 seconds would start at nearly 181.
    beat.currMs = static_cast<int16_t>(Clock::UnixMilliseconds() % 1000);
    AppData::UpdateServerTimeNow(beat);
    ASSERT_TRUE(pilot->StepUntil([] { return Clock::UnixMilliseconds() % 1000 < 900; }, 2));
    Server().EditRole([](Role& role) { role.speedUpEndsAt = static_cast<int32_t>(Clock::UnixSeconds()) + 180; });
    pilot->Step(2);
    EXPECT_EQ(pilot->Text("sp_rocket/@_lbl_second"), "03:00");
}

// A way to collect the income: the button, the hours spent away, the toast it brings and the page
// on top afterwards.
struct Collecting {
    const char* button;
    int hoursAway;
    const char* toast;
    const char* thenOnTop;
};
void PrintTo(const Collecting& way, std::ostream* out) { *out << way.button; }

class OfflineIncome : public City, public testing::WithParamInterface<Collecting> {};
// 4 gold a second, for two hours at most.
INSTANTIATE_TEST_SUITE_P(Ways, OfflineIncome,
                         testing::Values(Collecting{"btn_close", 3, "获得金币 28.8K", "MainCityView"},
                                         Collecting{"btn_get", 3, "获得金币 43.2K", "MainCityView"},
                                         Collecting{"btn_doubleget", 24, "获得金币 57.6K", "SignInView"}));

// One car earns 4 a second, and 3 or 24 hours both count as two: 4 x 7200 = 28,800. The second
// button pays one and a half times that, the video twice. The row with 24 hours also reaches a new
// day, so the sign-in page follows.
TEST_P(OfflineIncome, WaitsForThePlayerWhoComesBack) {
    const Collecting way = GetParam();
    EarlierSitting([&] {
        Start(1, {1}, 0, 10);
        Drag(1, Slot(4));
        // The game has to be closed before the clock is moved, so that the hours pass between two
        // sittings.
        Quit();
        const int64_t later = Clock::UnixSeconds() + way.hoursAway * 60 * 60;
        files::Replace(home.Path() + "/pilot_clock", std::to_string(later));
    });
    Launch().WaitForPage("OffLineView");
    ExpectBoard({0, 0, 0, 1});
    EXPECT_EQ(pilot->Text("@_lbl_offget"), "28.8K");
    const std::string button = fmt::format("OffLineView/{}", way.button);
    button.ends_with("doubleget") ? TapAndWatch(button) : Tap(button);
    EXPECT_EQ(pilot->Toast(), way.toast);
    EXPECT_EQ(pilot->Pages().back(), way.thenOnTop);
}

// The connection goes with an opening box, a merge and a held car all under way. The first two had
// reached the server and show in the rebuilt board; the held car was not dropped and must still be
// there.
TEST_F(City, ALostConnectionInTheMiddleOfEverythingRebuildsTheBoard) {
    StartInCity([](Role& role) {
        SetBoard(role, 5, {1, 1, 3, kTimedBox});
        role.speedUpEndsAt = role.lastLoginAt + 600;
    });
    pilot->Tap(Slot(4, "@_sp_box"));
    pilot->Step(3);
    DragCar(*pilot, 1, Slot(2));
    pilot->Step(3);
    pilot->Press(pilot->Find(Slot(3)).Center());
    pilot->Step();
    pilot->Move(pilot->Find("@_sp_back").Center());
    pilot->Step();
    Server().DropConnections();
    // The finger is lifted after the city is gone, so the release meets no board.
    ASSERT_TRUE(pilot->StepUntil([&] { return !pilot->IsOpen("MainCityView"); }));
    pilot->Release({});
    WaitForCity();
    ExpectBoard({0, 2, 3, 1});
}

// Drags at random, straight through the timers' own requests, on a link that is slow and now and then refuses.
TEST_P(CityOnALink, TheBoardEndsAsTheServersWhateverHappens) {
    Start(20, {1, 1, 2, 2, 3}, 1'000'000'000'000'000);
    AppData::AutoMergeTime = 300;
    Server().EditRole([](Role& role) { role.AddItems(game::kCarBoxItemId, 5); });
    Server().DelayReplies(GetParam());
    pilot->frameTime = 0.05;
    // A fixed seed gives the same run of choices each time, so a failure can be repeated.
    Generator chance(7);
    const auto anySlot = [&] { return pilot->Find(Slot(chance.Range(1, 13))).Center(); };
    for (int turn = 0; turn < 600; ++turn) {
        // A merge can reach a new level and open its page over the board; it is closed before the
        // next turn.
        if (pilot->Pages().size() > 1) pilot->Tap("btn_close"), Settle();
        if (chance.Range(0, 15) == 0) Server().RefuseNext(chance.Range(0, 2) ? kMove : kSell);
        // 0 drags to the bin, 1 and 2 drag to a slot, and the rest tap.
        const int action = chance.Range(0, 5);
        const Vec2 from = anySlot(), to = action == 0 ? pilot->Find("@_sp_back").Center() : anySlot();
        action > 2 ? pilot->Tap(from) : pilot->Drag(from, to, chance.Range(1, 25));
    }
    // Stops the merging and the delay, so that what is still on its way can arrive before the
    // boards are compared.
    AppData::AutoMergeTime = 0;
    Server().DelayReplies(0);
    pilot->StepSeconds(3);
    // Both conditions are tested in the same frame, since timers go on adding and opening boxes
    // and the boards may differ for a moment.
    EXPECT_TRUE(pilot->StepUntil([&] { return ShownBoard() == ServerBoard(*pilot) && !pilot->Locked(); }, 2));
}

// Merges every pair, opens every box and buys whenever the button is green; no videos, races or shop.
TEST_F(City, AGreedyPlayerReachesLevelTenInTenToThirtyMinutes) {
    StartInCity();
    pilot->frameTime = 0.1;
    const Ref<Sprite> buyButton = pilot->Find("sp_buy").node->Get<Sprite>();
    const double start = Clock::Steady();
    double lastAction = start, longestWait = 0;
    // The limit lies above the 30 minutes allowed, so a run that is too slow ends and fails the
    // check below.
    while (AppData::MaxCarLevel < 10 && Clock::Steady() - start < 31 * 60) {
        pilot->StepUntil([&] { return !pilot->Locked(); });
        const Board board = ShownBoard();
        // Slots that are still locked also read as empty, so the player must not count them as
        // room.
        const auto open = std::span(board).first(AppData::OpenParkingNum);
        const auto slotOf = [&](auto place) { return static_cast<int>(place - open.begin()) + 1; };
        // Looks to the right only, so a pair is found from its first car; end() means that there
        // is none.
        const auto twin = [&](auto place) { return std::find(place + 1, open.end(), *place); };
        // In {2, 1, 0, 1} slot 1 has no twin and slot 2 finds slot 4, so 2 is dragged onto 4.
        // Contents of zero or less are skipped, as two free slots or two boxes would match as
        // well.
        auto pair = open.begin();
        while (pair != open.end() && (*pair <= 0 || twin(pair) == open.end())) ++pair;

        // The order is the strategy: a popup covers the board and goes first, then merges and
        // boxes, which cost nothing. With no slot free the lowest car is sold, and buying comes
        // last.
        if (pilot->Pages().size() > 1) {
            Tap("btn_close");
        } else if (pair != open.end()) {
            Drag(slotOf(pair), Slot(slotOf(twin(pair))));
        } else if (const auto box = std::ranges::find(open, kTimedBox); box != open.end()) {
            Tap(Slot(slotOf(box), "@_sp_box"));
        } else if (std::ranges::count(open, kEmpty) == 0) {
            Drag(slotOf(std::ranges::min_element(open)), "@_sp_back");
        } else if (!buyButton->IsGray()) {
            Tap("sp_buy");
        } else {
            // Nothing to do: half a second passes and the wait grows. The `continue` skips the
            // reset of lastAction, so the wait is measured from the last real action.
            pilot->Step(5);
            longestWait = std::max(longestWait, Clock::Steady() - lastAction);
            continue;
        }
        lastAction = Clock::Steady();
    }
    const double minutes = (Clock::Steady() - start) / 60;
    RecordProperty("minutes", std::to_string(minutes));
    RecordProperty("longestWait", std::to_string(longestWait));
    EXPECT_THAT(minutes, testing::AllOf(testing::Ge(10), testing::Le(30)));
    EXPECT_LT(longestWait, 45);
}

TEST_F(City, TheAutoMergePageAddsTimeForAVideo) {
    Start(1, {1});
    pilot->Open("AutoMergeView");
    pilot->WaitForPage("AutoMergeView");
    EXPECT_EQ(pilot->Text("@_lbl_adget"), "+3分钟");
    TapAndWatch("btn_adget");
    pilot->StepSeconds(1);
    // Nothing was left before the video, so the three minutes are the whole time, less a few
    // seconds.
    EXPECT_THAT(pilot->Text("AutoMergeView/@_lbl_num"), testing::StartsWith("02:5"));
}

TEST_F(City, AFullBoardInCoinRainTakesFortyDrawCallsAtMost) {
    StartInCity([](Role& role) {
        // Twelve different levels, so twelve different pictures and no pair. The speed-up below
        // brings the rain.
        SetBoard(role, 13, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13});
        role.speedUpEndsAt = role.lastLoginAt + 600;
    });
    pilot->StepSeconds(2);
    Graphics::DrawFrame();
    RecordProperty("drawCalls", Graphics::DrawCalls());
    EXPECT_LE(Graphics::DrawCalls(), 40);
}

// A toast covers neither the purse nor the title of the popup that is open, all the while it shows, on any screen.
struct ToastOnScreen : City, testing::WithParamInterface<std::pair<int, int>> {
    static Rect Area(const Sighting& seen) { return Rect::Around(seen.Center(), {seen.w, seen.h}); }

    // From the toast's first frame to its last.
    void ExpectToastBelow(const std::vector<std::string>& names) {
        ASSERT_TRUE(pilot->StepUntil([&] { return pilot->TryFind("showMsgToast/offset/plate").has_value(); }));
        std::vector<Rect> above;
        // Measured once, since these stay in place; the plate of the toast moves and is measured
        // anew in every frame.
        for (const std::string& name : names) above.push_back(Area(pilot->Find(name)));
        int shown = 0;
        for (; !pilot->Toast().empty(); pilot->Step()) {
            const auto plate = pilot->TryFind("showMsgToast/offset/plate");
            if (!plate) continue;
            ++shown;
            for (size_t i = 0; i < names.size(); ++i) {
                // y grows upwards, so the upper edge of the plate must lie below the lower edge of
                // each name.
                ASSERT_LT(Area(*plate).max.y, above[i].min.y) << names[i] << ", frame " << shown << " of the toast";
            }
        }
        // Without this the loop could pass by having seen no plate at all.
        EXPECT_GT(shown, 100);
    }
};
INSTANTIATE_TEST_SUITE_P(Screens, ToastOnScreen,
                         testing::Values(std::pair(750, 1334), std::pair(1080, 2400), std::pair(1536, 2048)));

TEST_P(ToastOnScreen, KeepsClearOfThePurse) {
    // Set before the start, because the launch creates the screen from these options.
    std::tie(options.width, options.height) = GetParam();
    Start(30, {30, 30, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    pilot->Tap("sp_buy");
    ASSERT_EQ(pilot->Toast(), "车位已满！");
    ExpectToastBelow({"purse/gold", "purse/income", "purse/diamonds"});
}

// The sign-in's own toast, and a toast of two lines over the shortest popup.
TEST_P(ToastOnScreen, KeepsClearOfThePopupsTitle) {
    std::tie(options.width, options.height) = GetParam();
    // Makes a sign-in due, so that its page opens by itself after the login.
    StartInCity([](Role& role) { role.signedInAt = role.signInDays = 0; });
    pilot->WaitForPage("SignInView");
    pilot->Tap("SignInView/@_sp_get");
    ExpectToastBelow({"SignInView/ribbon", "SignInView/title", "0000/@_lbl_day"});
    Tap("SignInView/btn_close");

    pilot->Open("GMView");
    pilot->WaitForPage("GMView");
    game::Common::uiManager->showToast("这是一条很长的提示，长到一行放不下，要分成两行才能读完它的全部内容");
    pilot->Step(10);
    // Confirms that the text did wrap; on one line the plate would be lower and the check below
    // would prove less.
    ASSERT_GT(pilot->Find("showMsgToast/offset/text").h, 60) << "two lines";
    ExpectToastBelow({"GMView/ribbon", "GMView/title"});
}

}  // namespace
}  // namespace test
