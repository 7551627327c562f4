/*
 * Checks the two ways of passing messages: the Facade, which sends notifications to responders by
 * name, and the static EventManager, which calls delegates by number. Most cases change the
 * listeners while a message is being delivered, from inside a handler or from another thread.
 * Handlers add to a string, a list or a counter, which shows who was called and in what order.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "core/event_manager.h"
#include "core/facade.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;

struct Responder : INoticeResponder {
    Responder(NoticeList names, Action action) : names(std::move(names)), action(std::move(action)) {}
    NoticeList NotificationList() const override { return names; }
    void NotifyHandler(const INotification&) override { action(); }

    NoticeList names;
    Action action;
};

const std::vector<std::string> kPing = {"ping"};

// "PING" reaches nobody, since names are matched by case. The first "ping" gives "1r": `removed`
// is still called because the delivery goes by the list it began with, `added` has to wait, and
// `destroyed` is skipped. The second reaches `added` alone.
TEST(Facade, ADeliveryKeepsItsListButSkipsTheDestroyed) {
    Facade facade;
    std::string heard;
    Responder removed(kPing, [&] { heard += "r"; });
    Responder added(kPing, [&] { heard += "a"; });
    auto destroyed = std::make_unique<Responder>(kPing, [&] { heard += "d"; });
    Responder first(kPing, [&] {
        heard += "1";
        facade.RemoveResponder(first);
        facade.RemoveResponder(removed);
        facade.RegisterResponder(added);
        // Destroyed while registered and next in line; calling it would touch freed memory.
        destroyed.reset();
    });
    // The order counts: `first` has to run before the two that it removes or destroys.
    for (Responder* responder : {&first, destroyed.get(), &removed}) facade.RegisterResponder(*responder);

    facade.SendNotification("PING");
    facade.SendNotification("ping");
    EXPECT_EQ(heard, "1r");
    facade.SendNotification("ping");
    EXPECT_EQ(heard, "1ra");
}

TEST(Facade, MisuseIsRefusedByName) {
    Facade facade;
    Responder listless(std::nullopt, {});
    Responder repetitive(std::vector<std::string>{"a", "a"}, {});
    facade.RegisterModel("m", std::make_shared<Model>());
    // The cases share one facade and run in this order. The second relies on the first: a
    // responder without a list counts as registered although its registration threw.
    const std::pair<Action, const char*> cases[] = {
        {[&] { facade.RegisterResponder(listless); }, "Responder:没有初始化侦听列表"},
        {[&] { facade.RegisterResponder(listless); }, "消息响应者已经被注册"},
        {[&] { facade.RegisterResponder(repetitive); }, "通知侦听者:Responder 在通知（a）上被重复注册"},
        {[&] { facade.RegisterModel("m", nullptr); }, "model:m has been registed!!"},
        {[&] { facade.RetrieveModel("x"); }, "你查找的model：x不存在"}};
    for (const auto& [misuse, message] : cases) EXPECT_THAT(misuse, ThrowsMessage<FacadeError>(StrEq(message)));
    EXPECT_EQ(Notification("n").ToString(), "Notification Type: n\nBody:null");
    EXPECT_EQ(Notification("n", "text").BodyAs<std::string>(), "text");
}

TEST(FacadeThreaded, RespondersComeAndGoWhileAnotherThreadSends) {
    Facade facade;
    // Declared after the facade, so it is destroyed first: its destructor asks the loop to stop
    // and joins the thread while the facade still exists.
    const std::jthread sender([&](const std::stop_token& stop) {
        while (!stop.stop_requested()) facade.SendNotification("ping");
    });
    for (int round = 0; round < 200; ++round) {
        // On the heap and new for each round, so that a late call would hit freed memory and not
        // just a stale counter.
        const auto calls = std::make_unique<std::atomic<int>>();
        const auto responder = std::make_unique<Responder>(kPing, [&calls = *calls] { ++calls; });
        facade.RegisterResponder(*responder);
        while (*calls == 0) std::this_thread::yield();
        facade.RemoveResponder(*responder);
        // Once RemoveResponder has returned, no call may be under way or follow, as the responder
        // is freed at the end of the round. The yield gives the sender a chance to break that.
        const int atRemoval = *calls;
        std::this_thread::yield();
        ASSERT_EQ(*calls, atRemoval);
    }
}

struct Page : Tracked {
    void OnText(const std::string& text) { heard.push_back(text); }
    // Takes its text by value where OnText takes a reference, and both listen to the same event.
    // It removes itself while the event is being delivered.
    void OnOnce(std::string text) {
        heard.push_back("once " + text);
        EventManager::RemoveListener(7, Delegate(this, &Page::OnOnce));
    }

    std::vector<std::string> heard;
};

struct EventBus : testing::Test {
    // The listeners are static and would otherwise carry over into the next test.
    ~EventBus() override { EventManager::ClearAllEvents(); }
    Page page;
};

TEST_F(EventBus, ListenersRunInOrderAndMayLeaveWhileCalled) {
    EXPECT_FALSE(EventManager::Brocast(7, std::string("nobody")));
    EventManager::AddListener(7, Delegate(&page, &Page::OnText));
    EventManager::AddListener(7, Delegate(&page, &Page::OnOnce));
    EventManager::AddListener(7, Delegate(&page, &Page::OnText));
    EXPECT_TRUE(EventManager::Brocast(7, std::string("a")));
    // OnText was added twice and one removal takes away one of them, so "b" is heard once.
    EventManager::RemoveListener(7, Delegate(&page, &Page::OnText));
    EventManager::Brocast(7, std::string("b"));
    EXPECT_THAT(page.heard, ElementsAre("a", "once a", "a", "b"));

    // A null delegate stands for no listener in particular: the one still there goes, and the key
    // with it.
    EventManager::RemoveListener(7, nullptr);
    EXPECT_FALSE(EventManager::ContainsEventKey(7));
}

TEST_F(EventBus, OtherArgumentTypesAreRefused) {
    EventManager::AddListener(7, Delegate(&page, &Page::OnText));
    EXPECT_THROW(EventManager::Brocast(7, 1), EventTypeError);
    EXPECT_THROW(EventManager::AddListener(7, [] {}), EventTypeError);
    // The refused listener must not have been added, nor the first one lost.
    EXPECT_EQ(EventManager::ListenerCount(7), 1u);
    EXPECT_TRUE(page.heard.empty());
}

TEST_F(EventBus, ADestroyedOwnerTakesOnlyItsOwnListenersAlong) {
    std::optional<Page> closed(std::in_place);
    // Holds the address of a page that is gone after the reset below.
    const Delegate stale(&*closed, &Page::OnText);
    EventManager::AddListener(7, stale);
    EventManager::AddListener(8, stale);
    EventManager::AddListener(7, Delegate(&page, &Page::OnText));
    closed.reset();

    // Removing it late must do nothing. The other page listens with the same method, so the object
    // has to be compared as well.
    EventManager::RemoveListener(7, stale);
    EventManager::Brocast(7, std::string("a"));
    EXPECT_THAT(page.heard, ElementsAre("a"));
    // The destroyed page was the only listener to 8, so nobody is left to call.
    EXPECT_FALSE(EventManager::Brocast(8, std::string("a")));
}

}  // namespace
}  // namespace game
