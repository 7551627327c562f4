/*
 * Feeds encoded server messages into the shared DataParser without a socket, then checks the
 * events raised and the values left in the static AppData. Receive turns a message into a frame
 * and its payload, passes that to OnSocket and collects the events. Changes count only once the
 * message that creates their state has arrived, so tests send that one first. Further tests drive
 * the server clock, random payloads and decimal price texts.
 */
#include <random>

#include "net/client/net_fixture.h"
#include "net/messages/catalogue.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Hub : public NetTest {
protected:
    // AppData is static and outlives a test; clearing it makes each test start as a player who has
    // received nothing yet.
    Hub() {
        Hear<int>(EventConst::EVENT_ADDJINDUID);
        Hear<bool>(EventConst::EVENT_CHANGECARMODEL);
        Hear<MessageType>(EventConst::EVENT_GOLDCAHNGE);
        for (int id : {10002, 10007, 100009, 20004, 20007}) Hear(id);
        AppData::roleInfo.reset();
        AppData::carInfoList.reset();
        AppData::itemInfo.reset();
        AppData::CurGoldMoney.setMinValue();
    }

    // Returns the events that the message has raised.
    std::vector<std::string> Receive(const Message& message) {
        // OnSocket takes a payload without the length prefix, so reading starts behind it, at the
        // message id.
        ByteArray payload(frame::OfReply(message).ToArray(), frame::kLengthSize);
        hub.OnSocket(Protocal::Message, payload);
        return Heard();
    }

    // type_identity_t keeps the second argument out of deduction: Element comes from the member
    // pointer alone, so callers can pass bare braces such as {{0, 1}, {2, 40}}.
    template <class Reply, class Element>
    static Reply With(std::vector<Element> Reply::*list, std::vector<std::type_identity_t<Element>> elements) {
        Reply reply;
        reply.*list = std::move(elements);
        return reply;
    }

    // The first number of MoneyInfo picks the unit, the second counts it: {1, 7} is 7 and {2, 1}
    // is 1000.
    static SCResRoleMoneyChangeMessage Gold(int ones) {
        return With(&SCResRoleMoneyChangeMessage::moneyInfoList, {MoneyInfo(1, ones)});
    }

    DataParser& hub = *Common::dataParser;
};

struct Page : Tracked {
    Page(std::string name, std::vector<std::string>& heard) : name(std::move(name)), heard(heard) {}
    void OnMessage(Message&) { heard.push_back(name); }
    // Built afresh on each call, yet RemoveNetEvent must find the filed handler with it, so
    // handlers of the same object and method have to compare equal.
    MessageHandler Handler() { return {this, &Page::OnMessage}; }

    std::string name;
    std::vector<std::string>& heard;
};

TEST_F(Hub, FiledHandlersTakeThePlaceOfTheGlobalOneWhileTheyLast) {
    constexpr MessageType kId = MessageType::SCResRoleMoneyChangeMessage;
    // Without a car list the global handler would ignore the gold it gets further down.
    Receive(SCResCarInfoListMessage());
    Page first("first", heard);
    auto second = std::make_unique<Page>("second", heard);
    // Adding first again moves it to the back instead of filing it twice.
    for (Page* page : {&first, second.get(), &first}) hub.AddNetEvent(kId, page->Handler());
    EXPECT_THAT(Receive(Gold(5)), ElementsAre("second", "first"));

    hub.RemoveNetEvent(kId, first.Handler());
    EXPECT_THAT(Receive(Gold(6)), ElementsAre("second"));
    EXPECT_EQ(AppData::CurGoldMoney, 0);

    // Nobody removes this handler; the end of its page alone must bring the global one back.
    second.reset();
    EXPECT_THAT(Receive(Gold(7)), ElementsAre("20001(105203)"));
    EXPECT_EQ(AppData::CurGoldMoney, 7);

    hub.AddNetEvent(kId, first.Handler());
    // Empties the list while it is being run through. Gold(8) still counts as handled, so no gold
    // event follows; Gold(9) reaches the global handler.
    hub.AddNetEvent(kId, [&](Message&) { hub.RemoveNetEvent(kId); });
    EXPECT_THAT(Receive(Gold(8)), ElementsAre("first"));
    EXPECT_THAT(Receive(Gold(9)), ElementsAre("20001(105203)"));
}

TEST_F(Hub, PushesKeepThePlayersStateCurrent) {
    using Attrs = SCResRoleAttrChangeMessage;
    const auto crystals = With(&SCResRoleResourceChangeMessage::resList, {{0, 1}, {2, 40}});
    const auto output = With(&SCResRoleMoneyOutputChangeMessage::moneyOutputInfoList, {{1, 2}, {2, 3}});

    // Too early, they do no harm.
    EXPECT_THAT(Receive(Gold(1)), IsEmpty());
    EXPECT_THAT(Receive(output), IsEmpty());
    EXPECT_THAT(Receive(crystals), IsEmpty());
    EXPECT_THAT(Receive(With(&Attrs::attrList, {{7001, 1}})), IsEmpty());
    EXPECT_THAT(Receive(With(&SCResItemAddMessage::items, {{70301, 1}})), IsEmpty());
    EXPECT_EQ(AppData::TongGuanMaxLevel(), 1);

    EXPECT_THAT(Receive(With(&SCResRoleInfoMessage::attrList, {{5102, 3}})), ElementsAre("10001(1)"));
    EXPECT_EQ(AppData::selectCarLevel, 3);
    EXPECT_THAT(Receive(With(&SCResCarInfoListMessage::moneyInfoList, {{2, 1}})), ElementsAre("10001(1)"));
    EXPECT_EQ(AppData::CurGoldMoney, 1000);
    EXPECT_THAT(Receive(SCResRoleInfoEndMessage()), ElementsAre("10002"));

    // 5102 is known from the role info and is overwritten; 7001, 9 and 6002 are appended, which
    // makes the four entries counted below.
    EXPECT_THAT(Receive(With(&Attrs::attrList, {{7001, 4}, {9, 9}, {5102, 5}, {6002, 1}})),
                ElementsAre("10007", "10003(1)", "20004"));
    EXPECT_EQ(AppData::selectCarLevel, 5);
    EXPECT_EQ(AppData::TongGuanMaxLevel(), 5);
    AppData::SetRoleAttrCount(RoleAttrType::Diamond_Reward_Count, 2);
    EXPECT_EQ(AppData::roleInfo->attrList.size(), 4u);

    EXPECT_THAT(Receive(crystals), ElementsAre("20001(101204)"));
    EXPECT_EQ(AppData::CrystalNum, 40);
    EXPECT_THAT(Receive(output), ElementsAre("20001(105202)"));
    EXPECT_EQ(AppData::CurGoldMoneyOutput, 3002);
}

TEST_F(Hub, OnlyAGrowingStackOfBoxesIsAnnounced) {
    using enum DataParser::ItemChangeType;
    constexpr int kBox = 70301;
    // Each row builds on the outcome of the rows before it, so their order matters. The fourth
    // makes two changes, 1 to 2 to 3, but raises one event. Adding INT32_MAX to 3 stops at
    // INT32_MAX instead of overflowing.
    const struct {
        DataParser::ItemChangeType type;
        std::vector<ItemInfo> items;
        int boxes;
        bool announced;
    } steps[] = {
        {Change, {{kBox, 5}}, 0, false},  // not held
        {Add, {{kBox, 2}, {1, 1}}, 2, true},
        {Change, {{kBox, 1}}, 1, false},
        {Change, {{kBox, 2}, {kBox, 3}}, 3, true},
        {Add, {{1, 9}}, 3, false},
        {Add, {{kBox, INT32_MAX}}, INT32_MAX, true},
        {Remove, {{kBox, INT32_MAX}}, 0, false},
    };
    Receive(SCResItemInfoMessage());
    for (const auto& step : steps) {
        SCOPED_TRACE(&step - steps);
        hub.UpdateItemChange(step.items, step.type);
        EXPECT_EQ(AppData::GetItemCount(kBox), step.boxes);
        EXPECT_EQ(Heard().size(), step.announced);
    }
    // A stack that reaches zero is erased, which leaves item 1.
    EXPECT_EQ(AppData::itemInfo->items.size(), 1u);
}

TEST_F(Hub, TheServerClockRunsOnBetweenHeartbeatsAndNoticesANewLocalDay) {
    // Fixes the local time zone, so that midnight does not depend on the machine.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    constexpr int kSummerMidnight = 1'688'162'400;  // 1 July 2023, 00:00 at UTC+2
    AppData::UpdateServerTimeNow(0);
    EXPECT_EQ(AppData::ServerTimeNow(), 1'700'000'000);
    AppData::UpdateServerTimeNow(kSummerMidnight - 10);
    // -10 + 2.9 is -7.1, which rounds down to -8.
    Clock::Advance(2.9);
    EXPECT_EQ(AppData::ServerTimeNow(), kSummerMidnight - 8);

    EXPECT_THAT(Receive(GCResHeartMessage(kSummerMidnight - 1, 0, 1000, 0)), IsEmpty());
    EXPECT_TRUE(AppData::heartStartFlag);
    // Our own clock carries the server's past midnight before the next heartbeat tells it.
    Clock::Advance(20.5);
    EXPECT_NEAR(AppData::runTs(), 21500, 1);
    EXPECT_EQ(AppData::ServerTimeNow(), kSummerMidnight + 19);
    // The running clock already stands at +19, so the new day shows only against the last
    // heartbeat, at -1.
    EXPECT_THAT(Receive(GCResHeartMessage(kSummerMidnight + 20, 0, INT32_MAX, 0)), ElementsAre("100009"));
    EXPECT_TRUE(AppData::CheckTimeIsSameDay(kSummerMidnight, kSummerMidnight + 86'399));
    EXPECT_FALSE(AppData::CheckTimeIsSameDay(kSummerMidnight - 1, kSummerMidnight));
    EXPECT_EQ(AppData::runTs(), INT32_MIN);

    // The milliseconds of a heartbeat count: 40.9 s and 0.2 s more are 41 s.
    EXPECT_THAT(Receive(GCResHeartMessage(kSummerMidnight + 40, 900, 0, 0)), IsEmpty());
    Clock::Advance(0.2);
    EXPECT_EQ(AppData::ServerTimeNow(), kSummerMidnight + 41);
}

TEST_F(Hub, MutatedPayloadsOfEveryMessageDoNoHarm) {
    // The fixed seed repeats the same payloads on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    for (int round = 0; round < 60; ++round) {
#define X(Name, id) id,
        for (const int32_t id : {INCOMING_MESSAGES(X)}) {
#undef X
            // Zeros are a valid body of every message, so many mutants still reach their handler.
            Bytes body(1 + random() % 120);
            for (size_t count = random() % 6; count > 0; --count)
                body[random() % body.size()] = random() % 2 ? 1 : random();
            ByteArray payload;
            payload.writeInt(id);
            payload.writeBytes(body, 0, std::ssize(body));
            payload.SetPosition(0);
            // A WireError is an accepted outcome; another exception fails the test.
            try {
                hub.OnMessage(payload);
            } catch (const WireError&) {
            }
        }
    }
    // Shows that mutants got as far as the handlers that create these three.
    EXPECT_TRUE(AppData::roleInfo && AppData::carInfoList && AppData::itemInfo);
}

TEST(Prices, GrowAndCompareAsDecimalTexts) {
    // 1500 stands for 15 percent, taken twice on the base price and not compounded: 100 + 2 * 15 =
    // 130.
    EXPECT_EQ(AppData::GetMoneyNeed("100", 1500, 2), "130");
    EXPECT_EQ(AppData::GetMoneyNeed("007", 1500, 0), "7");
    // Compared as plain texts, "1000" would come before "999"; here the value decides, and an
    // equal amount is enough.
    EXPECT_TRUE(AppData::CheckString("1000", "999"));
    EXPECT_TRUE(AppData::CheckString("999", "999"));
    EXPECT_FALSE(AppData::CheckString("998", "999"));
    EXPECT_THROW(AppData::CheckString("9x9", "999"), text::FormatError);
}

}  // namespace
}  // namespace game
