/*
 * Tests the base library on its own, without engine or game: local days, weak references and
 * delegates, the ordered map, UTF-8, JSON and files. `Counter` stands in for an object that can
 * die while others refer to it, and `Car` for a reflected type with a base. The file tests each
 * work in a temporary folder of their own.
 */
#include <gmock/gmock.h>

#include "base/clock.h"
#include "base/delegate.h"
#include "base/files.h"
#include "base/json.h"
#include "base/ordered_map.h"
#include "base/utf8.h"
#include "support/folders.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::Pair;

// `Tracked` lets a `Ref` or a `Delegate` notice the death of the object. Two methods of the same
// signature are needed to show that removal looks at the method as well as the object.
struct Counter : Tracked {
    void Add(int amount) { total += amount; }
    void Subtract(int amount) { total -= amount; }
    int total = 0;
};

// Midnight by the zone of each moment, across a change to summer time and before 1970.
TEST(Clock, CountsLocalDaysFromMidnightInTheZoneOfTheMoment) {
    // Days before 1970 must round down. Shanghai is 28800 seconds ahead, so -28801 is one second
    // before local midnight and belongs to day -1, where plain division would give 0.
    const struct {
        const char* zone;
        int64_t unixSeconds, day;
    } cases[] = {
        {"America/New_York", 1'719'806'399, 19'904},  // 2024-06-30 23:59:59 EDT
        {"America/New_York", 1'719'806'400, 19'905},  // 2024-07-01 00:00:00 EDT
        {"America/New_York", 1'710'053'999, 19'792},  // 2024-03-10 01:59:59 EST
        {"America/New_York", 1'710'054'000, 19'792},  // 2024-03-10 03:00:00 EDT, the same day
        {"Asia/Shanghai", -28'801, -1},               // 1969-12-31 23:59:59
        {"Asia/Shanghai", -28'800, 0},                // 1970-01-01 00:00:00
        {"Asia/Shanghai", 1'699'977'600, 19'676},     // 2023-11-15 00:00:00
    };
    for (const auto& [zone, unixSeconds, day] : cases) {
        setenv("TZ", zone, 1);
        EXPECT_EQ(Clock::LocalDay(unixSeconds), day) << zone << " " << unixSeconds;
    }
}

TEST(Ref, StaysFalseWhenItsSlotIsUsedAgain) {
    auto first = std::make_unique<Counter>();
    const Ref<Counter> ref = *first;
    EXPECT_EQ(ref, first.get());

    first.reset();
    // Made only after the first has gone, so that it can take over the freed slot. The old
    // reference must not come alive again through it.
    const Counter second;
    EXPECT_FALSE(ref);
    EXPECT_THROW(ref->Add(1), std::logic_error);
}

TEST(Multicast, RemovesByObjectAndMethodAndSkipsTheDead) {
    Counter kept;
    auto doomed = std::make_unique<Counter>();
    Multicast<int> list;
    list += Delegate(&kept, &Counter::Add);
    list += Delegate(&kept, &Counter::Subtract);
    list += Delegate(doomed.get(), &Counter::Add);

    // The delegate is built afresh, so it is found by comparing object and method, not identity.
    // Had `Subtract` stayed, the total below would be 0 instead of 5.
    list -= Delegate(&kept, &Counter::Subtract);
    doomed.reset();
    list(5);

    EXPECT_EQ(kept.total, 5);
    EXPECT_EQ(list.Count(), 1u);
}

TEST(Multicast, CallsTheListAsItStoodEvenIfAListenerDestroysIt) {
    auto list = std::make_unique<Multicast<>>();
    std::string calls;
    *list += [&] {
        *list += [&] { calls += "late "; };
        // Destroys the list from inside its own call. The closure is still used on the next line,
        // so the call has to keep it alive, and the second listener must still run while the late
        // one must not.
        list.reset();
        calls += "first ";
    };
    *list += [&] { calls += "second"; };

    (*list)();
    EXPECT_EQ(calls, "first second");
}

TEST(OrderedMap, KeepsInsertionOrderThroughRemovalAndOverwrite) {
    OrderedMap<std::string, int> map{{"c", 1}, {"a", 2}, {"b", 3}};
    // A key that is removed and set again goes to the end, while overwriting "a" keeps its place.
    // Looking up "b" afterwards shows that lookups still work after the removal.
    map.erase("c");
    map["c"] = 4;
    map["a"] = 5;
    EXPECT_THAT(std::vector(map.begin(), map.end()), ElementsAre(Pair("a", 5), Pair("b", 3), Pair("c", 4)));
    EXPECT_EQ(map.at("b"), 3);
}

TEST(Utf8, AcceptsOnlyWellFormedText) {
    EXPECT_EQ(utf8::Decode("a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x9A\x97"), U"a\u00E9\u4E2D\U0001F697");
    EXPECT_EQ(utf8::Encode(U"a\u00E9\u4E2D\U0001F697"), "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x9A\x97");
    // In turn: a lone continuation byte, an overlong slash, a cut-off sequence, the surrogate
    // D800, a value above 10FFFF, and a byte that UTF-8 never uses.
    for (const char* bad : {"\x80", "\xC0\xAF", "\xE4\xB8", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"}) {
        EXPECT_FALSE(utf8::IsValid(bad)) << bad;
    }
}

enum class Paint { Red, Blue };
ENUM_NAMES(Paint, Red, Blue)

struct Vehicle {
    // Sixteen bits on purpose: the 40000 in the bad documents below is a valid number but exceeds
    // 32767.
    int16_t wheels = 4;
    FIELDS(Vehicle, wheels)
};

struct Car : Vehicle {
    Paint paint = Paint::Red;
    std::vector<std::string> owners;
    FIELDS_WITH_BASE(Car, Vehicle, paint, owners)
};

TEST(Json, MapsReflectedTypesBaseFirst) {
    // The keys come in another order, `wheels` is missing and `other` is unknown. The result still
    // lists the base field first, with its default 4, and drops the stranger.
    const auto car = FromJson<Car>(JsonValue::Parse(R"({"owners": ["小明"], "paint": "Blue", "other": 1})"));
    EXPECT_EQ(ToJson(car).Dump(), R"({"wheels":4,"paint":"Blue","owners":["小明"]})");
}

TEST(Json, WritesIntegersOfAnySizeExactly) {
    // Both numbers lie beyond 2^53, where a double no longer holds each integer, so a parser that
    // went through doubles would change the digits.
    const std::string text = "[9223372036854775807,-9049835345590739969]";
    EXPECT_EQ(JsonValue::Parse(text).Dump(), text);
}

TEST(Json, RefusesBadDocuments) {
    // Nesting this deep must end in a `JsonError` and not exhaust the stack.
    const std::string deep(100'000, '[');
    for (const char* text :
         {"", "{", "[]", R"({"wheels": 40000})", R"({"wheels": 1.5})", R"({"paint": "Teal"})", deep.c_str()}) {
        EXPECT_THROW(FromJson<Car>(JsonValue::Parse(text)), JsonError) << std::string_view(text).substr(0, 20);
    }
}

TEST(Files, ReplaceLeavesOnlyTheNewFileAndAFailureLeavesNoDraft) {
    const test::TempFolder folder;
    files::Replace(folder / "a/b.txt", "old");
    files::Replace(folder / "a/b.txt", "new");
    // The target is a folder, so the replacement fails. The listing below then shows that no draft
    // was left beside it.
    EXPECT_THROW(files::Replace(folder / "a", "a folder is in the way"), FileError);

    EXPECT_EQ(files::ReadText(folder / "a/b.txt"), "new");
    EXPECT_THAT(files::List(folder.Path()), ElementsAre("a/b.txt"));
}

TEST(Files, RenameMakesTheFoldersAndSyncTakesFoldersAsWellAsFiles) {
    const test::TempFolder folder;
    files::Replace(folder / "staged", "new");
    files::Rename(folder / "staged", folder / "in/place");
    // The empty path stands for the temporary folder itself.
    for (const char* path : {"in/place", "in", ""}) EXPECT_NO_THROW(files::Sync(folder / path)) << path;

    EXPECT_EQ(files::ReadText(folder / "in/place"), "new");
    EXPECT_THAT(files::List(folder.Path()), ElementsAre("in/place"));
    // `staged` was moved away above, so both calls meet a missing file.
    EXPECT_THROW(files::Rename(folder / "staged", folder / "again"), FileError);
    EXPECT_THROW(files::Sync(folder / "staged"), FileError);
}

TEST(Files, KnowsWhichPathsLeaveTheirFolder) {
    // Dots inside a name, as in "a..b", are no step upwards.
    for (const char* inside : {"a", "a/b.ab", "a..b/c"}) EXPECT_TRUE(files::StaysInside(inside)) << inside;
    // A backslash counts as a separator too, and a path that names no file, such as "a/" or ".",
    // is refused although it does not climb out.
    for (const char* outside : {"", ".", "/etc/x", "..", "a/../../b", "a\\..\\b", "a/"}) {
        EXPECT_FALSE(files::StaysInside(outside)) << outside;
    }
}

}  // namespace
}  // namespace platform
