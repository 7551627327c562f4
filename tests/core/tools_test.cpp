/*
 * Exercises the helper classes that game code leans on: preferences, parsing, money texts,
 * geometry, node handling, fog, camera fitting and the on-screen console. Tests that need a scene
 * build it from JSON with Make, then call Step so that work put off to a frame can happen. Ref
 * handles show whether a node or component is still alive after that. Restart brings the engine up
 * again, either to prove that data was stored or to take up a changed config.
 */
#include <gmock/gmock.h>

#include "base/files.h"
#include "core/constants.h"
#include "core/extend_tool.h"
#include "core/gui_console.h"
#include "core/my_tools.h"
#include "core/obj2lua.h"
#include "core/scene_helpers.h"
#include "core/super_dictionary.h"
#include "engine/input.h"
#include "engine/preferences.h"
#include "support/engine_test.h"

namespace game {
namespace {

using testing::ElementsAre;
using Tools = test::EngineTest;

TEST_F(Tools, PreferencesAndFoldersAreWhereOldInstallsLeftThem) {
    Utils::SetString("userName", "车手");
    // Reading only after a restart shows that the value was stored and not just held in memory.
    Restart();
    EXPECT_EQ(Preferences::GetString("zavarorodazi__userName"), "车手");
    EXPECT_EQ(Utils::GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(Utils::DataPath(), home / "device/zavarorodazi/");
    EXPECT_EQ(Utils::AppContentPath(), "jar:file://" + config.packageFolder + "!/assets/");
    EXPECT_THAT([] { Utils::md5file("/nowhere"); },
                testing::ThrowsMessage<FileError>(testing::StartsWith("md5file() fail, error:")));
}

TEST_F(Tools, TextsBecomeColoursNumbersAndPaths) {
    // Hex 69 is 105 and FF is 255, giving 105/255 for the three colours and 1 for alpha. The outer
    // parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(Utils::ParseStrToColor("696969FF"), (Color{105.0f / 255, 105.0f / 255, 105.0f / 255, 1}));
    EXPECT_EQ(Utils::ParseStrToColor("abc"), kWhite);
    EXPECT_THROW(Utils::ParseStrToColor("#12345"), text::FormatError);
    EXPECT_THAT(Utils::Str2IntArray("15,,40", ','), ElementsAre(15, 0, 40));
    // Empty text gives an empty array but a list with one 0, so the two functions cannot be
    // swapped freely.
    EXPECT_THAT(Utils::Str2IntArray("", ','), ElementsAre());
    EXPECT_THAT(Utils::Str2IntList("", ','), ElementsAre(0));
    EXPECT_THROW(Utils::Str2IntArray("1,x", ','), text::FormatError);
    EXPECT_EQ(Utils::Int(2.5), 2);
    // This is 2^53 + 1, the first whole number that a double cannot hold, so a detour through
    // double would change it.
    EXPECT_EQ(Utils::Long("9007199254740993"), 9007199254740993);
    EXPECT_THROW(Utils::Int(3e9), std::overflow_error);
    // The first "b" splits the path; the later "b" is also left out of what follows, hence "c/d".
    EXPECT_EQ(Utils::GetPrePath("a/b/c/b/d", "b") + "|" + Utils::GetNextPath("a/b/c/b/d", "b"), "a|c/d");
}

TEST_F(Tools, TheNextRefreshIsStrictlyAfterThisHour) {
    constexpr int64_t kMidnightInChina = 1'700'064'000;
    // 41,400 seconds after midnight is 11:30, so the refresh at 12 is 1800 seconds off. At exactly
    // 12:00 that refresh no longer counts and the next is midnight, twelve hours on. Commas and
    // semicolons both separate hours.
    EXPECT_EQ(Utils::GetNextReflushTimeSecond(kMidnightInChina + 41'400, "0,12"), 1800);
    EXPECT_EQ(Utils::GetNextReflushTimeSecond(kMidnightInChina + 43'200, "0;12"), 12 * 3600);
    // At 06:00 the refresh at 5 has passed, so the wait runs 23 hours into the next day, here
    // across the end of a month.
    EXPECT_EQ(Utils::GetNextReflushTimeSecond("2020-01-31 06:00:00", "5"), 23 * 3600);
}

TEST_F(Tools, MoneyTextsAreExact) {
    // Rounding comes after the unit is chosen, so 999.5 reads 1000 and not 1k. 1005 is exactly
    // 1.005k and rounds up to 1.01k, where a double would sit just below the half. The last amount
    // is ten times the one before it, yet 10.00ad turns into 1.00ae: an ae is worth 100 ad, not
    // 1000.
    const std::tuple<const char*, int, const char*> cases[] = {{"999", 2, "999"},
                                                               {"999.5", 2, "1000"},
                                                               {"-1500", 2, "-1500"},
                                                               {"1500", 0, "2k"},
                                                               {"1005", 2, "1.01k"},
                                                               {"1000000000000000001", 18, "1.000000000000000001ab"},
                                                               {"10000000000000000000000000", 2, "10.00ad"},
                                                               {"100000000000000000000000000", 2, "1.00ae"}};
    for (const auto& [coin, places, shown] : cases) {
        EXPECT_EQ(ExtendTool::GetFormatCoin(Decimal::Parse(coin), places), shown);
    }
    EXPECT_EQ(ExtendTool::FormatUnitToNumber("1.5b"), Decimal(1'500'000'000));
    EXPECT_EQ(ExtendTool::FormatUnitToNumber("1.1ab"), Decimal(1'100'000'000'000'000'000));
    for (const char* bad : {"", "k", "1x", "1kk", "800ae"}) {
        EXPECT_THROW(ExtendTool::FormatUnitToNumber(bad), text::FormatError) << bad;
    }
}

TEST_F(Tools, ChanceAndGeometry) {
    // The upper bound is left out, so 2 to 6 holds four numbers; asking for a fifth without
    // repeats cannot succeed and throws.
    EXPECT_THAT(MyTools::CreateRandomNoRepeat(2, 6, 4), testing::UnorderedElementsAre(2, 3, 4, 5));
    EXPECT_THROW(MyTools::CreateRandomNoRepeat(2, 6, 5), std::invalid_argument);

    // A hollow arrowhead seen from above. Height is ignored, so y = 9 is still inside, while (2,
    // 1) lies in the notch below the inner corner at z = 2, though within the outer bounds.
    const Vec3 arrow[] = {{0, 0, 0}, {2, 0, 2}, {4, 0, 0}, {2, 0, 4}};
    EXPECT_TRUE(MyTools::IsPointInPolygon({2, 9, 3}, arrow));
    EXPECT_FALSE(MyTools::IsPointInPolygon({2, 0, 1}, arrow));
    EXPECT_NEAR(ExtendTool::ForwardToAngle({-1, 0, 0}).y, 270, 1e-3);

    Make(R"({"name": "ground", "components": {"NavSurface": {"size": [4, 4]}}})");
    // The 4 by 4 surface ends at x = 2. A point at x = 3 is 1 away and snaps to the edge; at x = 5
    // it is 3 away, beyond the reach of 2, and comes back unchanged.
    EXPECT_EQ(MyTools::SamplePosition({3, 0, 1}, 2), Vec3(2, 0, 1));
    EXPECT_EQ(MyTools::SamplePosition({5, 0, 1}, 2), Vec3(5, 0, 1));
}

TEST_F(Tools, DestroyedChildrenLeaveTheirParentAtOnce) {
    for (const bool immediate : {true, false}) {
        Node& list = Make(R"({"name": "list", "children": [{"name": "a"}, {"name": "b"}, {"name": "c"}]})");
        const Ref last = list.Child(2);
        MyTools::DestroyChildren(list, immediate);
        EXPECT_EQ(list.ChildCount(), 0);
        // Both ways empty the parent at once, but without immediate the child itself lives until
        // the next step.
        EXPECT_EQ(!last, immediate);
        Step();
        EXPECT_FALSE(last);
    }
}

TEST_F(Tools, ASuperDictionaryKeepsItsPositions) {
    SuperDictionary<std::string, int> dictionary(std::map<std::string, int>{{"a", 1}, {"b", 2}, {"c", 3}});
    // The key exists already, so Add keeps the 3; changing a value takes Set.
    dictionary.Add("c", 9);
    dictionary.NoGCForEach([&](const std::string& key, int value, int) {
        // Removing inside the walk shifts "c" from position 2 to 1, and the lookups below show
        // that keys still lead to the right values.
        if (value == 2) dictionary.Remove(key);
    });
    dictionary.Set("a", 4);
    EXPECT_THAT(dictionary.Values(), ElementsAre(4, 3));
    EXPECT_EQ(dictionary["c"], 3);
    EXPECT_THROW(dictionary["b"], std::out_of_range);
}

TEST_F(Tools, AFlightArrivesOnceEvenWhereItStarts) {
    for (const Vec3& goal : {Vec3(0), Vec3(3, 0, 10)}) {
        auto& flight = Node::Create("coin").Add<PaoWuXian>();
        int arrivals = 0;
        float highest = 0;
        flight.hurtCallBack = [&] { ++arrivals; };
        flight.Random = false;
        flight.Angle = -60;
        flight.StartPlay(goal, 10);
        // The updates go on well past the arrival, so a callback that fired on each later frame
        // would be counted.
        for (int i = 0; i < 200; ++i) {
            flight.OnUpdate(0.02f);
            highest = std::max(highest, flight.GetNode().Position().y);
        }
        EXPECT_EQ(arrivals, 1);
        EXPECT_EQ(flight.Angle, -45);
        EXPECT_EQ(highest > 1, goal != Vec3(0));
        EXPECT_LT(glm::distance(flight.GetNode().Position(), goal), 0.5f);
        // With the goal at the start there is no direction to fly in, and normalising a zero
        // vector would put NaN here.
        EXPECT_NEAR(glm::length(flight.GetNode().Forward()), 1, 1e-4);
    }
}

TEST_F(Tools, AddingAComponentReplacesThoseOfItsType) {
    Node& node = Make(R"({"name": "a", "children": [{"name": "b", "components": {"Fog": {}}}]})");
    const Ref<Fog> old = Utils::Get<Fog>(node, "b");
    ASSERT_TRUE(old);
    const Fog* added = Utils::Add<Fog>(old->GetNode());
    // The replaced component goes away with the frame, so its Ref is checked only after this step.
    Step();
    EXPECT_FALSE(old);
    EXPECT_EQ(Utils::Get<Fog>(node.Add<PaoWuXian>(), "b"), added);
    EXPECT_EQ(Utils::Get<Fog>(node, "nobody"), nullptr);
}

TEST_F(Tools, TheOrdinaryWalkRunsBackwardsSoThatItMayRemove) {
    // Merge keeps both twos. The backward walk sees 3, 2, 2, 1 and may erase as it goes, because
    // only places already visited shift; the forward walk then sees the remaining 1 and 3.
    std::vector<int> numbers = MyTools::Merge<int>({1, 2}, {2, 3}), seen;
    const auto dropTwos = [&](int index, int number) {
        seen.push_back(number);
        if (number == 2) numbers.erase(numbers.begin() + index);
    };
    MyTools::ListForEachNoGC(numbers, dropTwos, false);
    MyTools::ArrayForEachNoGC(numbers, dropTwos, true);
    EXPECT_THAT(seen, ElementsAre(3, 2, 2, 1, 1, 3));
}

TEST_F(Tools, AuthoringToolsWriteTheirFiles) {
    config.packageFolder = home / "package";
    Restart();
    // Doubled braces are fmt's escape for single ones. The behaviour writes its file while Make
    // builds the scene, parents before children and without the root's own name in the paths.
    Make(fmt::format(R"({{"name": "top", "components": {{"AddNodePathToTxtBehaviour": {{"fileName": "{}"}}}},
        "children": [{{"name": "a", "children": [{{"name": "b"}}]}}, {{"name": "c"}}]}})",
                     home / "nodes.txt"));
    EXPECT_EQ(files::ReadText(home / "nodes.txt"), "a===>a\nb===>a/b\nc===>c\n");

    const std::vector<int> numbers{7};
    JsonReader::WriteJson(home / "numbers.json", numbers);
    EXPECT_EQ(JsonReader::ReadJson<std::vector<int>>(home / "numbers.json"), numbers);

    // ToLua needs the template file, which is written just below: {0} takes the name and {1} the
    // value.
    EXPECT_THROW(Obj2Lua::Instance().ToLua("seven", 7), FileError);
    files::Replace(home / "package/GameScripts/Editor/Mould/Map2Lua/luaMould.txt", "-- {0}\nreturn {1}");
    EXPECT_EQ(Obj2Lua::Instance().ToLua("seven", 7), "-- seven\nreturn 7");
}

TEST_F(Tools, FogIsCachedAsItStoodAndAppliedOnEnabling) {
    Make(R"({"name": "a", "components": {"Fog": {"IsFog": true, "EndDistance": 80}}})");
    // Copies the fog in force, set by the component on "a". The render settings are cleared before
    // the copy is enabled again, so the fog that returns can only come from it.
    Fog& cached = Fog::cacheFog(Node::Create("b"));
    EXPECT_EQ(RenderSettings::fog.endDistance, 80);
    cached.SetEnabled(false);
    RenderSettings::fog = {};
    cached.SetEnabled(true);
    EXPECT_TRUE(RenderSettings::fog.enabled);
}

TEST_F(Tools, TheCameraWidensUntilTheEdgeShowsButNotForever) {
    const auto fitted = [&](const char* position) {
        Node& node =
            Make(fmt::format(R"({{"name": "eye", "components": {{"Camera": {{}}, "InitCamera": {{"trans": "wall"}}}},
            "children": [{{"name": "wall", "position": {}, "scale": 20}}]}})",
                             position));
        Step();
        return node.Get<Camera>()->fieldOfView;
    };
    EXPECT_EQ(fitted("[0, 0, 10]"), 121);
    // With the wall almost at the eye, its edges would need a field of view above 179 degrees.
    // Widening must stop there, since a perspective view breaks down at 180.
    EXPECT_EQ(fitted("[0, 0, 0.001]"), 179);
}

TEST_F(Tools, TheConsoleKeepsTheNewestLinesAndAnswersToButtonsAndGestures) {
    const auto tap = [&](float x, float yFromTop) {
        // Input counts y from the bottom of the screen, while the buttons are placed from the top.
        for (const bool down : {true, false}) Input::PostMouseButton(0, down, {x, 1334 - yFromTop});
        Step(3);
    };
    auto& console = Node::Create("console").Add<GuiConsole>();
    Step();
    Debugger::useLog = false;
    Debugger::LogError("unheard");
    Debugger::useLog = true;
    // Sends 1001 messages, one more than is kept, so "0" is dropped and "1" becomes the oldest.
    for (int i = 0; i <= 1000; ++i) Log::OnMessage()({LogType::Log, std::to_string(i), "no trace is kept"});
    Debugger::LogError("{1} of {0}", 3, 2);
    EXPECT_EQ(console.Entries(LogType::Log).size(), 1000u);
    EXPECT_EQ(console.Entries(LogType::Log).front(), "1");
    EXPECT_THAT(console.Entries(LogType::Error).front(),
                testing::MatchesRegex(R"([0-9]+:[0-9]+:20\.[0-9]{2}: 2 of 3)"));

    tap(675, 697);
    EXPECT_TRUE(console.Visible);
    tap(675, 797);
    EXPECT_TRUE(console.Entries(LogType::Log).empty());

    // The fingers are never lifted: holding them hides the console within three seconds and shows
    // it again within the next two.
    for (int finger = 0; finger < 3; ++finger) Input::PostTouch(finger, TouchPhase::Began, {});
    StepSeconds(3);
    EXPECT_FALSE(console.Visible);
    StepSeconds(2);
    EXPECT_TRUE(console.Visible);
}

}  // namespace
}  // namespace game
