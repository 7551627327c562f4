/*
 * Drives timers, delayed actions, latches and singletons through simulated frames and checks what
 * ran, how often and in which order. Countdown counts the two kinds of tick that TimerManager
 * sends it, and the Scheduling fixture collects one character per action in a string, so a single
 * comparison covers both order and number. Step and StepSeconds move the engine on;
 * TimerManager::Run and DelayToInvoke::OnUpdate are also called directly where a test needs one
 * exact pass.
 */
#include <gmock/gmock.h>

#include "core/component_singleton.h"
#include "core/delay_to_invoke.h"
#include "core/singleton.h"
#include "core/timer_manager.h"
#include "support/engine_test.h"

namespace game {
namespace {

struct Countdown : Tracked, ITimerBehaviour {
    void TimerUpdate() override {
        ++seconds;
        onSecond();
    }
    void FrameUpDate() override { ++tenths; }

    int seconds = 0, tenths = 0;
    Delegate<> onSecond;
    // The entry carries a raw pointer to this object, so a Countdown has to stay at the address
    // where it was built.
    std::shared_ptr<TimerInfo> entry = std::make_shared<TimerInfo>("test", this);
};

struct Scheduling : test::EngineTest {
    // The delegate writes into the fixture through this, so it must not run after the test has
    // ended.
    Delegate<> Note(char mark) {
        return [this, mark] { ran += mark; };
    }

    TimerManager& timers = Node::Create("timers").Add<TimerManager>();
    DelayToInvoke& scheduler = DelayToInvoke::Get(Node::Create("scheduler"), false);
    std::string ran;
};

TEST_F(Scheduling, TicksComeOnceAndTenTimesASecond) {
    Countdown page, paused;
    // The repeated entry counts once. Over 10.05 seconds it gets a tick at the start and then 10
    // more by the second and 100 more by the tenth, which makes 11 + 101 = 112.
    for (const auto& entry : {page.entry, page.entry, paused.entry}) timers.AddTimerEvent(entry);
    timers.StopTimerEvent(paused.entry);
    StepSeconds(10.05);
    EXPECT_EQ(page.seconds, 11);
    EXPECT_EQ(page.tenths, 101);
    EXPECT_EQ(page.entry->tick, 112);
    EXPECT_EQ(paused.entry->tick, 0);

    timers.ResumeTimerEvent(paused.entry);
    // StopTimer halts only the ticks by the second: the resumed entry still collects 20 tenths in
    // two seconds.
    timers.StopTimer();
    StepSeconds(2);
    EXPECT_EQ(std::pair(paused.seconds, paused.tenths), std::pair(0, 20));
}

TEST_F(Scheduling, ATickSeesTheChangesMadeDuringIt) {
    Countdown first, removed, added;
    // Built in place so that the entry's pointer is right, and optional so that it can be
    // destroyed in the middle of a tick.
    std::optional<Countdown> destroyed(std::in_place);
    for (const auto& entry : {first.entry, removed.entry, destroyed->entry}) timers.AddTimerEvent(entry);
    // Runs while the manager is walking its entries. An entry removed here stays out even when it
    // is added again at once, a new one still gets its tick in this pass, and a destroyed owner's
    // entry drops out by itself.
    first.onSecond = [&] {
        timers.RemoveTimerEvent(removed.entry);
        timers.AddTimerEvent(removed.entry);
        timers.AddTimerEvent(added.entry);
        destroyed.reset();
    };
    timers.Run();
    EXPECT_EQ(removed.seconds, 0);
    EXPECT_EQ(added.seconds, 1);
    EXPECT_THAT(timers.Entries(), testing::ElementsAre(first.entry, added.entry));
}

TEST_F(Scheduling, ADelayedActionWaitsForMoreThanItsDelay) {
    DelayToInvoke& manual = DelayToInvoke::Get(Node::Create("manual"), true);
    manual.DelayToInvokeNoGcDo(Note('0'), 0);
    manual.DelayToInvokeNoGcDo(Note('1'), 1);
    manual.Stop();
    // Time that passes while stopped does not count, nor do the engine frames stepped below, since
    // this instance moves only by OnUpdate.
    manual.OnUpdate(100);
    manual.Resume();
    Step(5, 1);
    // An update goes by the time gathered before it: the four see 0, 0.5, 1 and 1.5 seconds. The
    // action with delay 1 therefore waits for the fourth, because 1 is not more than 1.
    for (const char* expected : {"", "0", "0", "01"}) {
        manual.OnUpdate(0.5f);
        EXPECT_EQ(ran, expected);
    }
}

TEST_F(Scheduling, DelayedActionsRunNewestFirstWhateverTheyDoToTheList) {
    std::optional<Countdown> owner(std::in_place);
    scheduler.DelayToInvokeNoGcDo(Note('a'), 0);
    const int cancelled = scheduler.DelayToInvokeNoGcDo(Note('x'), 0);
    scheduler.DelayToInvokeNoGcDo(Note('y'), 0, "shop");
    // Bound to owner, so it falls silent once meddle destroys owner.
    scheduler.DelayToInvokeNoGcDo({&*owner, [this] { ran += 'z'; }}, 0);
    scheduler.DelayToInvokeNoGcDo([] { throw std::runtime_error("dropped"); }, 0);
    const auto meddle = [&] {
        ran += 'b';
        scheduler.RemoveDEvent(cancelled);
        scheduler.RemoveDEventByName("shop");
        scheduler.RemoveDEventByName("");
        owner.reset();
        for (int i = 0; i < 3; ++i) scheduler.DelayToInvokeNoGcDo(Note('n'), 0);
    };
    // Added last and so run first, it can still cancel x, y and z. The throwing action comes next,
    // and "a" runs in spite of it.
    scheduler.DelayToInvokeNoGcDo(meddle, 0);
    Step(3);
    EXPECT_EQ(ran, "ba");
    Step(5);
    EXPECT_EQ(ran, "bannn");
    expectedExceptions = 1;
}

TEST_F(Scheduling, RoutinesWaitAFrameOrSeconds) {
    scheduler.DelayToInvokeDo(Note('s'), 0.5f);
    scheduler.DelayFrameToInvokeDo(Note('f'));
    EXPECT_EQ(ran, "");
    Step();
    EXPECT_EQ(ran, "f");
    StepSeconds(0.55);
    EXPECT_EQ(ran, "fs");
}

TEST_F(Scheduling, ALatchOpensOnceAtItsCount) {
    ActionCallBack latch(2, Note('!'), Note('.'));
    latch.Check();
    // With the Check above, the counts 0, 1, 2 and 3 give ". . ! .", so the latch opens at exactly
    // 2 and not again beyond it.
    for (int i = 0; i < 3; ++i) latch.AddCount();
    ActionCallBack(0, Note('0')).Check();
    EXPECT_EQ(ran, "..!.0");
}

struct Referee : ComponentSingleton<Referee> {};

struct Hub : Singleton<Hub> {
    // Numbers the instances, so the sum 1 + 1 = 2 below proves that both calls reached the same
    // one, and a later 2 proves that a second was made.
    void newInstance() override { number = ++made; }
    static inline int made = 0;
    int number = 0;
};

using Singletons = test::EngineTest;

TEST_F(Singletons, TheFirstStaysUntilItIsGone) {
    const Ref first = Node::Create("first").Add<Referee>();
    const Ref second = Node::Create("second").Add<Referee>();
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(Referee::Instance(), first);
    // Destroyed at once, not at the end of the frame, so that the place is free when the third
    // arrives.
    first->GetNode().DestroyNow();
    const Ref third = Node::Create("third").Add<Referee>();
    EXPECT_EQ(Referee::Instance(), third);

    EXPECT_EQ(Hub::Instance().number + Hub::Instance().number, 2);
    Hub::SetInstance(nullptr);
    EXPECT_EQ(Hub::Instance().number, 2);
}

}  // namespace
}  // namespace game
