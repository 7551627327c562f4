/*
 * Plays the newcomer's guide by doing what the screen asks for, and checks which steps appear,
 * what the server is told and whether the input is free afterwards. Follow looks at the screen
 * again and again, notes the step on show and has Obey carry it out until the test's condition
 * holds. Guide 11 leads through a race (1101 to 1103), guide 12 through a purchase and a merge
 * (1201, 1202). The role's guideDone tells how far the server has the player, so a test picks its
 * starting point by setting it. The last test reads guide documents without starting the game.
 */
#include "guide/guide_ctrl.h"

#include "core/event_manager.h"
#include "journeys/city.h"
#include "net/messages/role/role.h"
#include "pilot/journey.h"
#include "race/car_player_mgr.h"
#include "race/driver.h"

namespace test {
namespace {

using namespace game;
using services::Role;
using testing::ElementsAre;

// Shown() and NowFrameId() answer different questions: while a step waits for its target,
// NowFrameId() already names it and Shown() is 0.
struct Guide : Journey {
    // The step whose hint is on screen; 0 for none.
    int Shown() { return pilot->Sees("@_lbl_tips") && pilot->Sees("GuideView/bubble") ? FindGuide()->NowFrameId() : 0; }

    // The middle of the ripple under the pointing hand.
    Vec2 Fingertip() { return pilot->Find("GuideView/ripple").Center(); }

    // A newcomer's first step, left on show by the debug page, which lifts the step's lock; gives where the hand
    // points.
    Vec2 ShowTheFirstStepAfterTheDebugPageFreedTheInput() {
        StartAsNewcomer();
        Follow([&] { return Shown() == 1101; });
        const Vec2 finger = Fingertip();
        pilot->Open("GMView");
        pilot->StepSeconds(1);
        pilot->Tap("GMView/btn_close");
        pilot->StepSeconds(1);
        return finger;
    }

    // Does what the screen asks for, and nothing else, until `done`. Gives the steps it was shown.
    std::vector<int> Follow(const std::function<bool()>& done) {
        std::vector<int> steps;
        for (int looks = 0; !done(); ++looks) {
            // 400 looks a quarter of a second apart are 100 seconds of waiting, after which the
            // steps seen so far go into the error.
            if (looks == 400) throw std::runtime_error("stuck after " + testing::PrintToString(steps));
            const int step = Shown();
            // A step is noted when it differs from the last one noted, so one that hides and shows
            // again with no other step between is listed once.
            if (step != 0 && (steps.empty() || steps.back() != step)) steps.push_back(step);
            Obey(step);
            pilot->StepSeconds(0.25);
        }
        return steps;
    }

    void Obey(int step) {
        // The hold step gets a press without a release; the finger stays down until a later call
        // lets go.
        if (step == 1102) return pilot->Press(Fingertip());
        if (step == 1103) return pilot->Tap(Fingertip());
        if (step == 1202) return DragLikeTheHand();
        if (step != 0) return pilot->Tap(Fingertip());
        // With no step on show there is nothing to point at. Under a lock the only thing to do is
        // wait; otherwise the first of these pages found on screen is closed, as it would hold the
        // guide up.
        if (pilot->Locked()) return;
        for (const char* button :
             {"OffLineView/btn_close", "GameOverView/btn_get", "FreeGoldView/btn_noget", "CarShowView/btn_close"}) {
            if (pilot->Sees(button)) return pilot->Tap(button);
        }
    }

    void DragLikeTheHand() {
        std::vector<Vec2> path;
        for (int frame = 0; frame < 90 && Shown() == 1202; ++frame, pilot->Step()) {
            const Sighting hand = pilot->Find("@_sp_dragf");
            path.push_back(hand.Center() + Vec2(-0.1f * hand.w, 0.43f * hand.h));
        }
        // The step may have gone while the hand was being watched. Leaving here also keeps an
        // empty path from minmax, which does not allow one.
        if (Shown() != 1202) return;
        // Finds the ends of the stroke whatever frame the watching began in. A point at (100, 500)
        // scores -2400 and one at (200, 300) scores -1300, so the drag runs from the larger y to
        // the smaller.
        const auto [first, last] = std::ranges::minmax(path, {}, [](Vec2 point) { return point.x - 5 * point.y; });
        pilot->Drag(first, last);
    }

    // Opens the guide once `cover` has come over the target of its first step, 1301: the step waits, and leaves the
    // input free.
    void OpenTheGuideUnder(const std::string& cover) {
        pilot->WaitForPage(cover);
        pilot->Open("GuideView");
        pilot->StepSeconds(2);
        EXPECT_EQ(FindGuide()->NowFrameId(), 1301);
        EXPECT_EQ(Shown(), 0) << "its target lies under " << cover;
        EXPECT_FALSE(pilot->Locked());
    }

    // Both halves are needed: the server has been told of guide 12, and the player is back in the
    // city with no lock and no other page.
    bool IsOver() { return pilot->Services().Snapshot().guideDone == 12 && IsFree(); }
    bool IsFree() { return !pilot->Locked() && pilot->Pages() == std::vector<std::string>{"MainCityView"}; }

    void StartAsNewcomer() {
        StartInCity([](Role& role) { role.guideDone = 0; });
    }

    // After the first race, with no car: the buying step is on show.
    void StartAfterTheFirstRace(int64_t gold) {
        StartInCity([=](Role& role) {
            role.guideDone = 11;
            role.clearedStage = 1;
            role.gold = Money(gold);
            role.cars.clear();
        });
        Follow([&] { return Shown() == 1201; });
    }

    static int Progress() { return CarPlayerMgr::Instance().GetCurProgress(); }
};

struct GuideAtSize : Guide, testing::WithParamInterface<std::pair<int, int>> {};
INSTANTIATE_TEST_SUITE_P(Screens, GuideAtSize,
                         testing::Values(std::pair(750, 1334), std::pair(1080, 2340), std::pair(1536, 2048)));

TEST_P(GuideAtSize, LeadsANewPlayerThroughARaceAPurchaseAndAMergeOnce) {
    std::tie(options.width, options.height) = GetParam();
    EarlierSitting([&] {
        Launch().WaitForPage("SignInView");
        pilot->Tap("SignInView/@_sp_get");
        pilot->Tap("SignInView/btn_close");
        EXPECT_THAT(Follow([&] { return IsOver(); }), ElementsAre(1101, 1102, 1103, 1201, 1202));
        EXPECT_EQ(pilot->Services().Snapshot().clearedStage, 1);
        EXPECT_EQ(pilot->Services().Snapshot().topLevel, 2);
    });
    StartInCity();
    EXPECT_THAT(Follow([&] { return IsFree(); }), ElementsAre());
}

struct GuideCutAt : Guide, testing::WithParamInterface<int> {};
INSTANTIATE_TEST_SUITE_P(Steps, GuideCutAt, testing::Values(1101, 1102, 1103, 1201, 1202));

TEST_P(GuideCutAt, GoesOnAfterARestartAndAfterALostConnection) {
    EarlierSitting([&] {
        StartAsNewcomer();
        Follow([&] { return Shown() == GetParam(); });
    });
    StartAsNewcomer();
    Follow([&] { return Shown() == GetParam(); });
    pilot->Services().DropConnections();
    // A run cut at 1103 still has the finger down from 1102; letting go starts the rest with no
    // touch left over.
    pilot->Release({0, 0});
    pilot->StepSeconds(1);
    Follow([&] { return IsOver(); });
}

TEST_F(Guide, WaitsWithTheInputFreeUntilThereIsSomethingToMergeAndReportsNoMergeThatWasNotDone) {
    StartInCity([](Role& role) {
        role.guideDone = 11;
        role.cars.clear();
    });
    // One car bought on an empty board is not a pair, so step 1202 becomes the current one and
    // waits.
    EXPECT_THAT(Follow([&] { return FindGuide()->NowFrameId() == 1202; }), ElementsAre(1201));
    pilot->StepSeconds(30);
    EXPECT_EQ(FindGuide()->NowFrameId(), 1202);
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(pilot->Locked());
    EXPECT_EQ(pilot->Services().Snapshot().guideDone, 11);

    pilot->Tap("sp_buy");
    EXPECT_THAT(Follow([&] { return IsOver(); }), ElementsAre(1202));
    EXPECT_EQ(pilot->Services().Snapshot().topLevel, 2);
}

TEST_F(Guide, ABuyingStepIsNotDoneByTheFreeGoldPageItOpensNorByARefusedPurchase) {
    // With no gold, the tap on the buying step leads to the free-gold page. The step must give way
    // to that page, yet remain the current one.
    StartAfterTheFirstRace(0);
    pilot->Tap(Fingertip());
    pilot->WaitForPage("FreeGoldView");
    EXPECT_EQ(FindGuide()->NowFrameId(), 1201);
    EXPECT_EQ(Shown(), 0);
    pilot->Tap("FreeGoldView/btn_noget");
    EXPECT_TRUE(pilot->StepUntil([&] { return Shown() == 1201; }));

    // While the free-gold page's pause runs, the purchase is asked for, and refused.
    pilot->Tap(Fingertip());
    EXPECT_TRUE(pilot->StepUntil([&] { return pilot->Toast() == "金币不足"; }));
    pilot->StepSeconds(1);
    EXPECT_EQ(Shown(), 1201) << "nothing was bought";
}

// The buying step stays on show until the server has answered; the busy indicator holds its target meanwhile.
TEST_F(Guide, ABuyingStepTappedAgainWhileItsPurchaseIsUnderWayBuysOnceAndLeavesNoLock) {
    StartInCity([](Role& role) {
        role.guideDone = 11;
        role.clearedStage = 1;
        SetBoard(role, 1, {1});
        role.gold = Money(100'000);
    });
    Follow([&] { return Shown() == 1201; });
    pilot->Services().DelayReplies(2);
    // Noted beforehand: the repeated taps aim at a place on the screen, whatever lies over the
    // button by then.
    const Vec2 buy = pilot->Find("sp_buy").Center();
    for (int tap = 0; tap < 3; ++tap) pilot->Tap(buy), pilot->StepSeconds(0.6);
    pilot->Services().DelayReplies(0);
    EXPECT_TRUE(pilot->StepUntil([&] { return Shown() == 1202; }));
    // The car from the start and one bought: three taps, one purchase.
    EXPECT_EQ(std::ranges::count_if(ServerBoard(*pilot), [](int level) { return level > 0; }), 2);
    EXPECT_THAT(Follow([&] { return IsOver(); }), ElementsAre(1202));
}

// The guide goes on after the race that took the player back to the city, and its page with it, however many pages
// open and close there: each time, the step that gave way shows again.
TEST_F(Guide, ItsPageStaysAfterTheRaceWhilePagesComeAndGo) {
    StartAsNewcomer();
    Follow([&] { return Shown() == 1201; });
    for (const std::string page : {"GMView", "ShopView", "TaskView", "SignInView"}) {
        pilot->Open(page);
        pilot->WaitForPage(page);
        pilot->StepSeconds(6);
        pilot->Tap(page + "/btn_close");
        EXPECT_TRUE(pilot->StepUntil([&] { return Shown() == 1201; })) << "after " << page;
    }
    EXPECT_THAT(Follow([&] { return IsOver(); }), ElementsAre(1201, 1202));
}

TEST_F(Guide, ACarBoughtInTheShopThatCameOverTheBuyingStepIsBought) {
    StartInCity([](Role& role) {
        role.guideDone = 11;
        role.clearedStage = 1;
        SetBoard(role, 1, {1});
    });
    Follow([&] { return Shown() == 1201; });
    pilot->Open("ShopView");
    pilot->WaitForPage("ShopView");
    // Level 1 matches the car on the board, so the merge can follow. The buying step counts as
    // done although its own button was not tapped.
    pilot->Tap("ShopView/0001/@_sp_buy");
    pilot->StepSeconds(1);
    pilot->Tap("ShopView/btn_close");
    EXPECT_THAT(Follow([&] { return IsOver(); }), ElementsAre(1202));
}

TEST_F(Guide, WhileAStepWaitsTheBoardAndTheRaceAreThePlayers) {
    StartAfterTheFirstRace(1000);
    EXPECT_THAT(Follow([&] { return FindGuide()->NowFrameId() == 1202 && !pilot->Locked(); }), ElementsAre(1201));
    DragCar(*pilot, 1, Slot(5));
    pilot->StepSeconds(1);
    EXPECT_EQ(ServerBoard(*pilot)[4], 1) << "a car may go to an empty slot";
    EXPECT_EQ(Shown(), 0);

    pilot->Tap("entergame");
    pilot->WaitForPage("FightView");
    Driver driver;
    // The comma runs Steer at every check, so the car is driven until the result page opens or the
    // limit of 60 runs out.
    EXPECT_TRUE(pilot->StepUntil([&] { return driver.Steer(), pilot->IsOpen("GameOverView"); }, 60));
    pilot->WaitForPage("GameOverView");
    EXPECT_EQ(pilot->Text("@_lbl_result"), "成功");
}

TEST_F(Guide, AFingerThatAlreadyHoldsOrHasLetGoNeedNotTouchAgain) {
    StartAsNewcomer();
    // Stops as soon as 1102 is current, before Follow would obey it: from here on the test moves
    // the finger itself.
    Follow([&] { return FindGuide()->NowFrameId() == 1102; });
    pilot->WaitForPage("FightView");
    const Vec2 finger(375, 700);
    pilot->Press(finger);
    EXPECT_TRUE(pilot->StepUntil([&] { return Progress() > 40; }));
    // After this nothing touches the screen, and guide 11 is reported all the same.
    pilot->Release(finger);
    EXPECT_TRUE(pilot->StepUntil([&] { return Progress() > 70; }));
    EXPECT_TRUE(pilot->StepUntil([&] { return pilot->Services().Snapshot().guideDone == 11; }));
}

TEST_F(Guide, APopupOverAShownStepTakesItsTapsEvenAfterTheDebugPageFreedTheInput) {
    const Vec2 finger = ShowTheFirstStepAfterTheDebugPageFreedTheInput();
    ASSERT_EQ(Shown(), 1101);
    pilot->Tap(pilot->Find("sp_shop").Center());
    pilot->Tap(finger);
    pilot->StepSeconds(1);
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(pilot->Sees("GuideView/ripple"));
    // There is no race page: the tap at the old fingertip went to the shop, not to the step
    // beneath it.
    EXPECT_THAT(pilot->Pages(), ElementsAre("MainCityView", "GuideView", "ShopView"));

    pilot->Tap("ShopView/btn_close");
    EXPECT_THAT(Follow([&] { return IsOver(); }), ElementsAre(1101, 1102, 1103, 1201, 1202));
}

// The big wheel's page opens beside the stack of popups, and covers the step all the same.
TEST_F(Guide, APopupOutsideTheStackOverAShownStepTakesItsTapsToo) {
    const Vec2 finger = ShowTheFirstStepAfterTheDebugPageFreedTheInput();
    ASSERT_EQ(Shown(), 1101);
    pilot->Open("TurnTableProView");
    pilot->WaitForPage("TurnTableProView");
    pilot->Tap(finger);
    pilot->StepSeconds(1);
    EXPECT_EQ(Shown(), 0);
    EXPECT_THAT(pilot->Pages(), ElementsAre("MainCityView", "GuideView", "TurnTableProView"));
}

// The finger comes down in the very frame after the one in which the popup came in.
TEST_F(Guide, APopupTakesATapInTheFrameRightAfterItCameOverAShownStep) {
    const Vec2 finger = ShowTheFirstStepAfterTheDebugPageFreedTheInput();
    ASSERT_EQ(Shown(), 1101);
    pilot->Tap(pilot->Find("sp_shop").Center());
    // Stops in the first frame in which the shop counts as open; settling here would miss the
    // moment under test.
    ASSERT_TRUE(pilot->StepUntil([&] { return pilot->IsOpen("ShopView"); }, 1));
    pilot->Tap(finger);
    pilot->StepSeconds(1);
    EXPECT_THAT(pilot->Pages(), ElementsAre("MainCityView", "GuideView", "ShopView"));
}

TEST_F(Guide, PassesOverTheHoldStepsOfARaceOfTheSecondDriverThatWasLost) {
    // Set before the start, as the game is launched with it. This driver loses the race, so
    // clearedStage stays 0, and the guide passes from 1101 to 1201 without showing 1102 and 1103.
    options.raceDriver = "drift";
    StartAsNewcomer();
    EXPECT_THAT(Follow([&] { return IsOver(); }), ElementsAre(1101, 1201, 1202));
    EXPECT_EQ(pilot->Services().Snapshot().clearedStage, 0);
}

TEST_F(Guide, LeavesAShownStepOnScreenWhenTheDebugPageFreesTheInput) {
    StartAsNewcomer();
    Follow([&] { return Shown() == 1101; });
    pilot->Open("GMView");
    pilot->StepSeconds(2);
    EXPECT_TRUE(pilot->IsOpen("GMView"));
    EXPECT_FALSE(pilot->Locked());
    EXPECT_EQ(Shown(), 1101);
    // Aims at the step's own target through the debug page; had the step taken the tap, the list
    // of pages would change.
    pilot->Tap(Fingertip());
    pilot->StepSeconds(1);
    EXPECT_THAT(pilot->Pages(), ElementsAre("MainCityView", "GuideView", "GMView")) << "the tap was the debug page's";
    pilot->Tap("GMView/btn_close");
    EXPECT_THAT(Follow([&] { return IsOver(); }), ElementsAre(1101, 1102, 1103, 1201, 1202));
}

// The race's hold step asks for a press anywhere on the screen. The debug page over it takes its own taps, and the step
// stays, to be done once the page has closed.
TEST_F(Guide, TheDebugPageOverTheRacesHoldStepTakesItsOwnTaps) {
    StartAsNewcomer();
    Follow([&] { return Shown() == 1102; });
    pilot->Open("GMView");
    pilot->StepSeconds(1);
    pilot->Tap(pilot->Find("GMView/btn_close").Center());
    pilot->StepSeconds(1);
    EXPECT_FALSE(pilot->IsOpen("GMView")) << "the tap was the debug page's";
    EXPECT_EQ(Shown(), 1102);
    EXPECT_THAT(Follow([&] { return IsOver(); }), ElementsAre(1102, 1103, 1201, 1202));
}

TEST_F(Guide, ShowsNoStepAnewUnderTheDebugPage) {
    StartInCity();
    GuideDataMgr::Instance().ReadDocument(R"({"frameData": [{"gType": {"value__": 1}, "id": 13, "frame": [1301]}],
        "nercomerData": [{"id": 1301, "talks": "shop", "nodePath": "MainCityView/dock/sp_shop"}]})");
    pilot->Open("GMView");
    OpenTheGuideUnder("GMView");

    pilot->Tap("GMView/btn_close");
    EXPECT_TRUE(pilot->StepUntil([&] { return Shown() == 1301; }));
}

TEST_F(Guide, FindsATargetInsideAPopupAndWaitsForOneUnderIt) {
    StartInCity();
    GuideDataMgr::Instance().ReadDocument(R"({"frameData": [{"gType": {"value__": 1}, "id": 13, "frame": [1301, 1302]}],
        "nercomerData": [{"id": 1301, "talks": "shop", "nodePath": "MainCityView/dock/sp_shop"},
                         {"id": 1302, "talks": "close", "nodePath": "ShopView/btn_close"}]})");
    pilot->Tap("sp_shop");
    // The shop lies over the dock button that step 1301 points at. Once it is closed, obeying 1301
    // opens it again, and 1302 finds its target inside it.
    OpenTheGuideUnder("ShopView");

    pilot->Tap("ShopView/btn_close");
    // IsOver() looks for guide 12, while this document ends with 13.
    const auto over = [&] { return pilot->Services().Snapshot().guideDone == 13 && IsFree(); };
    EXPECT_THAT(Follow(over), ElementsAre(1301, 1302));
}

TEST_F(Guide, ARefusedReportSetsThePlayerFreeAndLeavesTheGuidePending) {
    StartAsNewcomer();
    pilot->Services().RefuseNext(CSReqNewbieGuideStepDoneMessage::kId);
    // The refused report for guide 11 ends the showing after 1103; guide 12 does not follow on.
    EXPECT_THAT(Follow([&] { return IsFree(); }), ElementsAre(1101, 1102, 1103));
    pilot->Open("GuideView");
    Follow([&] { return IsOver(); });
    // A second listener would mean that the first showing had left its own behind.
    EXPECT_EQ(EventManager::ListenerCount(EventConst::EVENT_GUIDECOMP), 1u) << "after two showings";
}

TEST_F(Guide, LocksEverythingButItsTarget) {
    StartAsNewcomer();
    pilot->Tap(pilot->Find("sp_shop").Center());
    pilot->StepSeconds(0.5);
    EXPECT_THAT(pilot->Pages(), ElementsAre("MainCityView", "GuideView"));
}

TEST(GuideDocument, DecidesWhichGuidesArePending) {
    GuideDataMgr guides;
    // An id that is not a whole number gets the document turned down.
    guides.ReadDocument(R"({"frameData": [{"id": 1.5}]})");
    EXPECT_FALSE(guides.isLoad);

    // Just 11, 12 and 13 can be pending. The second entry for 13 replaces the first, which is
    // closed; 14 is closed, 15 has a plain number as its gType, 16 lists no frames, 17 names step
    // 2, which has no nodePath, and 18 names step 3, which is not defined.
    guides.ReadDocument(R"({"nercomerData": [{"id": 1, "nodePath": "a"}, {"id": 2}], "frameData": [
        {"gType": {"value__": 1}, "id": 13, "frame": [1], "isClose": true},
        {"gType": {"value__": 1}, "id": 13, "frame": [1], "frameCount": 9},
        {"gType": {"value__": 1}, "id": 12, "frame": [1]}, {"gType": {"value__": 1}, "id": 11, "frame": [1]},
        {"gType": {"value__": 1}, "id": 14, "frame": [1], "isClose": true}, {"gType": 1, "id": 15, "frame": [1]},
        {"gType": {"value__": 1}, "id": 16}, {"gType": {"value__": 1}, "id": 17, "frame": [1, 2]},
        {"gType": {"value__": 1}, "id": 18, "frame": [3]}]})");
    // The result is in order of id, not of the document. Raising the second number to 2 and then 3
    // drops 11 and then 12; a first number of 12 drops the guides up to and including 12.
    EXPECT_THAT(guides.PendingGuides(0, 1), ElementsAre(11, 12, 13));
    EXPECT_THAT(guides.PendingGuides(0, 2), ElementsAre(12, 13));
    EXPECT_THAT(guides.PendingGuides(0, 3), ElementsAre(13));
    EXPECT_THAT(guides.PendingGuides(12, 1), ElementsAre(13));
    // Counted from the frame list; the 9 in the document is ignored.
    EXPECT_EQ(guides.GuideFrameDataMgr.GetFrameByType(GuideType::NercomerGuide)->at(13).frameCount, 1);
    guides.isCloseAll = true;
    EXPECT_THAT(guides.PendingGuides(0, 1), ElementsAre());
}

}  // namespace
}  // namespace test
