/*
 * Checks the life of nodes and components: the order of hooks within a frame, destruction in the
 * middle of a hook, routines, templates, scenes, bundles, input, preferences and curves. Most
 * tests on hooks spawn Witness components, which add each hook they receive to one shared string,
 * and compare that string with the expected order after stepping some frames. A Witness can also
 * be told to act inside a chosen hook, to destroy its tree or to throw. Told returns the string
 * and empties it, so each call covers what happened since the last.
 */
#include <gmock/gmock.h>

#include "base/files.h"
#include "engine/bundle.h"
#include "engine/curve.h"
#include "engine/input.h"
#include "engine/preferences.h"
#include "engine/register.h"
#include "engine/scenes.h"
#include "engine/time.h"
#include "support/engine_test.h"

namespace platform {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// Shared by every Witness, since the order between components matters as much as the order within
// one.
std::string story;

// Tells the story of its hooks, and does what a test asks of it in one of them.
struct Witness : Component {
    // The hook is recorded before the action runs, so it appears in the story even if the action
    // throws. The action is moved out of the member first: it runs once, and it stays alive while
    // running even if it destroys this component. Nothing after the call may touch a member.
    void Tell(const std::string& hook) {
        story += GetNode().Name() + "." + hook + " ";
        if (hook == when) std::exchange(act, [] {})();
    }
    // Keeps what the partner was at this moment, to show that references are set before the first
    // hook.
    void OnCreate() override { Tell("create"), partnerAtCreation = partner; }
    void OnEnable() override { Tell("enable"); }
    void OnFirstFrame() override { Tell("first"); }
    void OnPhysicsStep() override { Tell("physics"); }
    void OnFrame() override { Tell("frame"); }
    void OnAfterFrame() override { Tell("after"); }
    void OnDisable() override { Tell("disable"); }
    void OnDestroy() override { Tell("destroy"); }

    Routine Nap() {
        co_await Seconds(0.5f);
        Tell("woke");
    }
    // Passes through each kind of wait: the next frame, the end of that frame, and another routine
    // that must finish before this one goes on.
    Routine Day() {
        co_await NextFrame();
        Tell("routine");
        co_await EndOfFrame();
        Tell("end");
        co_await Nap();
        Tell("done");
    }

    std::string when;
    Action act;
    Ref<Witness> partner, partnerAtCreation;
    Color color;
    // Lists the fields that a template may set; any other name in the JSON is an error.
    FIELDS(Witness, partner, color)
};
REGISTER_COMPONENT(Witness)

struct SceneTree : test::EngineTest {
    static std::string Told() { return std::exchange(story, ""); }
    static Witness& Spawn(std::string_view name, Node* parent = nullptr) {
        return Node::Create(name, parent).Add<Witness>();
    }
};

// Takes the expected vector as separate numbers, because its commas would otherwise split the
// macro's arguments.
#define EXPECT_NEAR_VECTOR(actual, ...) EXPECT_LT(glm::distance(actual, Vec3(__VA_ARGS__)), 1e-3f)

TEST_F(SceneTree, AFrameRunsInItsFixedOrder) {
    Witness& a = Spawn("a");
    a.StartRoutine(a.Day());
    a.Repeat([&] { a.Tell("timer"); }, 0, 1);
    // Destroy takes effect at the end of the frame, so the node still receives every hook of the
    // one below. It is gone long before the routine's nap of half a second ends, hence no "woke".
    a.GetNode().Destroy();
    Step(1, 0.025);
    EXPECT_EQ(Told(),
              "a.create a.enable a.first a.physics a.frame a.timer a.routine a.after a.end a.disable a.destroy ");
}

TEST_F(SceneTree, ACopyIsWholeAndPointsAtItselfBeforeItsHooksRun) {
    const auto pair = Template::Parse(R"({"name": "pair", "active": false, "children": [
        {"name": "a", "components": {"Witness": {"partner": "../b", "color": "#FF000080"}}},
        {"name": "b", "components": {"Witness": {"enabled": false}}}]})");
    Node& copy = pair->Instantiate();
    // The copy is inactive, so none of its hooks has run.
    EXPECT_EQ(Told(), "");

    copy.SetActive(true);
    // A disabled component in an active node is created but not enabled. As a comes first, its
    // partner b has not yet had its own create hook, and the reference must be valid all the same.
    EXPECT_EQ(Told(), "a.create a.enable b.create ");
    EXPECT_EQ(copy.Find("a")->Get<Witness>()->partnerAtCreation, copy.Find("b")->Get<Witness>());
    EXPECT_EQ(Color32(copy.Find("a")->Get<Witness>()->color), Color32(255, 0, 0, 128));
}

TEST_F(SceneTree, AFaultyTemplateNamesItsNode) {
    // Each member is pasted into the child x, and the message has to give the path to it. The path
    // "/" does lead to a node, the root, but that one has no Witness.
    const std::pair<const char*, const char*> cases[] = {
        {R"("components": {"Ghost": {}})", R"(root/x: unknown component "Ghost")"},
        {R"("components": {"Witness": {"age": 1}})", R"(root/x: Witness: unknown field "age")"},
        {R"("components": {"Witness": {"partner": "../y"}})", R"(root/x: Witness: partner: no node at "../y")"},
        {R"("components": {"Witness": {"partner": "/"}})", "lacks the component"},
        {R"("layer": "Nowhere")", R"(root/x: layer: unknown layer "Nowhere")"},
    };
    for (const auto& [member, complaint] : cases) {
        const std::string text = std::string(R"({"name": "root", "children": [{"name": "x", )") + member + "}]}";
        EXPECT_THAT([&] { Template::Parse(text); }, ThrowsMessage<ContentError>(HasSubstr(complaint)));
    }
}

// In every round the child destroys its parent, and so itself and its sibling, from within one of
// its own hooks. The child is also marked for destruction, so that the disable and destroy hooks
// come up within the same step.
TEST_F(SceneTree, AnyHookMayDestroyTheTreeItIsCalledIn) {
    for (const char* hook : {"first", "frame", "after", "routine", "disable", "destroy"}) {
        const Ref<Node> parent = Spawn("parent").GetNode();
        Witness& child = Spawn("child", parent.Get());
        const Ref<Witness> sibling = Spawn("sibling", parent.Get());
        child.when = hook;
        // Captures the reference by value, as the action may outlive the parent it destroys; a
        // reference to a destroyed node turns false.
        child.act = [=] { parent->DestroyNow(); };
        child.StartRoutine(child.Day());
        child.GetNode().Destroy();
        Step();

        EXPECT_FALSE(parent || sibling) << hook;
        EXPECT_THAT(Told(), testing::ContainsRegex("child.destroy")) << hook;
        EXPECT_TRUE(Scenes::Roots().empty()) << hook;
    }
}

// The exception comes out of the nested Nap, so it ends Day as well and "done" is never told. The
// after hooks of a and b still run in that same frame.
TEST_F(SceneTree, AnExceptionEndsOnlyItsOwnHookOrRoutine) {
    Witness& a = Spawn("a");
    Spawn("b");
    a.when = "woke";
    a.act = [] { throw std::runtime_error("on purpose"); };
    a.StartRoutine(a.Day());
    StepSeconds(1);

    expectedExceptions = 1;
    EXPECT_THAT(story, HasSubstr("a.woke a.after b.after"));
    EXPECT_THAT(story, testing::Not(HasSubstr("a.done")));
}

TEST_F(SceneTree, RoutinesFollowGameTimeAndEndWithDeactivation) {
    Witness &paused = Spawn("paused"), &hidden = Spawn("hidden");
    paused.StartRoutine(paused.Nap());
    hidden.StartRoutine(hidden.Nap());
    // Deactivation ends the routine for good; activating the node again does not resume it.
    hidden.GetNode().SetActive(false);
    hidden.GetNode().SetActive(true);

    Time::SetScale(0);
    StepSeconds(1);
    Time::SetScale(1);
    // At 60 frames a second, 29 frames are 0.483 seconds, just short of the nap, and two more make
    // 0.517. The second spent at scale 0 must not count.
    Step(29);
    EXPECT_THAT(Told(), testing::Not(HasSubstr("woke")));
    Step(2);
    EXPECT_THAT(Told(), testing::AllOf(HasSubstr("paused.woke"), testing::Not(HasSubstr("hidden.woke"))));
}

TEST_F(SceneTree, SpaceIsLeftHandedAndReparentingCanKeepTheWorldPlacement) {
    // A positive turn about y leads from +z towards +x, and angles are given from 0 to 360, so
    // -135 comes back as 225.
    EXPECT_NEAR_VECTOR(ToEuler(LookRotation({0, 0, -1})), 0, 180, 0);
    EXPECT_NEAR_VECTOR(ToEuler(LookRotation({-1, 0, 0})), 0, 270, 0);
    EXPECT_NEAR_VECTOR(ToEuler(FromEuler({42, -135, 10})), 42, 225, 10);

    Node& parent = Make(R"({"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2})");
    Node& child = Make(R"({"position": [0, 0, 1]})", &parent);
    // The parent's turn of 90 degrees points the child's z along x and its scale doubles it: 1 + 2
    // = 3.
    EXPECT_NEAR_VECTOR(child.Position(), 3, 2, 3);
    // Without a parent, the local position is the world position, so the numbers must stay the
    // same.
    child.SetParent(nullptr);
    EXPECT_NEAR_VECTOR(child.LocalPosition(), 3, 2, 3);
    EXPECT_NEAR_VECTOR(child.Forward(), 1, 0, 0);
    EXPECT_NEAR_VECTOR(TransformPoint(child.MatrixTo(parent), {}), 0, 0, 1);
}

TEST_F(SceneTree, LoadingASceneSparesKeptRootsAndUnloadingTakesOnlyItsOwn) {
    for (const std::string name : {"one", "two"}) {
        const auto scene = JsonValue::Parse(R"({"roots": [{"name": ")" + name + R"("}]})");
        // Each scene is a bundle under its own name holding a template of that name. The files
        // must be in place before the restart that takes up the new package folder.
        files::Replace(home / ("package/scenes/" + name + ".ab"), Bundle::Write({{name, "template", scene}}));
    }
    config.packageFolder = home / "package";
    Restart();
    Node::Create("kept").KeepAcrossLoads();
    Node::Create("passing");

    Scenes::Load("one");
    Scenes::LoadAdditive("two");
    // Loading and unloading are complete after a frame. "passing" goes with the change of scene
    // because it was not marked to be kept.
    Step();
    EXPECT_TRUE(Scenes::Find("kept") && Scenes::Find("one") && Scenes::Find("two") && !Scenes::Find("passing"));
    Scenes::Unload("two");
    Step();
    EXPECT_TRUE(Scenes::Find("one") && !Scenes::Find("two"));
}

TEST_F(SceneTree, ABundleIsCheckedWholeAndUnloadsWithOrWithoutItsObjects) {
    const std::string words = "0123456789abcdefghijklmnopqrstuvwxyz";
    const Bytes bytes = Bundle::Write({{"docs/Note.txt", "text", {}, ToBytes(words)},
                                       {"thing.prefab", "template", JsonValue::Parse(R"({"name": "thing"})")}});
    // Flips one bit in each byte in turn. A damaged bundle must either be refused or still give
    // the text intact; it may never load with altered contents.
    for (size_t i = 0; i < bytes.size(); ++i) {
        Bytes damaged = bytes;
        damaged[i] ^= 0x10;
        Log::SetEnabled(false);
        const auto bundle = Bundle::FromBytes(damaged);
        // Assets are found without folder, extension or case: "docs/Note.txt" answers to "note".
        EXPECT_TRUE(!bundle || bundle->Load<TextAsset>("note")->Text() == words) << i;
    }

    for (const bool withObjects : {true, false}) {
        const auto bundle = Bundle::FromBytes(bytes);
        // The reference does not keep the node alive. Unload(true) destroys it at once; after
        // Unload(false) it lives on until the sweep finds that nothing uses it.
        const Ref<Node> thing = bundle->Load<Template>("thing")->Root();
        bundle->Unload(withObjects);
        EXPECT_EQ(!thing, withObjects);
        Assets::SweepUnused();
        EXPECT_FALSE(thing);
    }
}

// Entries not yet decoded are read again when they are: from the file as it was opened, which closes with the bundle.
TEST_F(SceneTree, ABundleFromAFileDecodesLaterWhatTheFileHeldWhenItOpened) {
    const std::string path = home / "notes.ab";
    const auto write = [&](const std::string& note) {
        files::Replace(path, Bundle::Write({{"docs/A.txt", "text", {}, ToBytes("a " + note)},
                                            {"docs/B.txt", "text", {}, ToBytes("b " + note)}}));
    };
    // Counts the open files of this process. Listing the folder may itself open one, but that is
    // the same in both counts.
    const auto descriptors = [] { return files::List("/proc/self/fd").size(); };
    write("first");
    const size_t before = descriptors();
    {
        const auto bundle = Bundle::FromFile(path);
        ASSERT_TRUE(bundle);
        EXPECT_EQ(bundle->Load<TextAsset>("a")->Text(), "a first");
        // "b" has not been decoded yet. The open descriptor still leads to the old file, while a
        // bundle opened by path from now on sees the new one.
        write("second");  // an update puts a new file in its place
        EXPECT_EQ(bundle->Load<TextAsset>("b")->Text(), "b first");
        EXPECT_EQ(Bundle::FromFile(path)->Load<TextAsset>("b")->Text(), "b second");
        bundle->Unload(true);
        EXPECT_EQ(bundle->Load<TextAsset>("b"), nullptr);
    }
    files::Replace(home / "plain.txt", "no bundle");
    // A file that is refused must be closed too, or the count below would be one higher.
    EXPECT_EQ(Bundle::FromFile(home / "plain.txt"), nullptr);
    EXPECT_EQ(descriptors(), before);
}

// All three events arrive before a single frame. The release is held back to the second frame,
// along with the movement of 30 - 10 = 20, so that the game sees the press where it happened.
TEST_F(SceneTree, TheQuickestTapIsSeenGoingDownAndComingUp) {
    Input::PostMouseButton(0, true, {10, 20});
    Input::PostMouseMove({30, 20});
    Input::PostMouseButton(0, false, {30, 20});
    Step();
    EXPECT_TRUE(Input::MousePressed(0));
    EXPECT_EQ(Input::Touches()[0].position, Vec2(10, 20));
    Step();
    EXPECT_TRUE(Input::MouseReleased(0));
    EXPECT_EQ(Input::Touches()[0].delta, Vec2(20, 0));
    Step();
    EXPECT_TRUE(Input::Touches().empty());
}

TEST_F(SceneTree, PreferencesSurviveARestartAndADamagedFileIsSetAside) {
    Preferences::SetString("name", "小明");
    Restart();
    EXPECT_EQ(Preferences::GetString("name"), "小明");
    // The value is a string, so asking for a number gives the default.
    EXPECT_EQ(Preferences::GetInt("name", 7), 7);

    // A lone brace is broken JSON. The engine must start with empty preferences and keep the
    // damaged file under another name.
    files::Replace(home / "device/preferences.json", "{");
    Restart();
    EXPECT_FALSE(Preferences::Has("name"));
    EXPECT_TRUE(files::IsFile(home / "device/preferences.json.damaged"));
}

TEST(Curves, PassThroughTheirKeysWithoutSwingingPastThem) {
    // The flat stretch between 1 and 1.1 follows a steep rise, where a plain smooth curve would
    // overshoot 10. Before the first key the curve keeps that key's value.
    const Curve curve = Curve::Read(JsonValue::Parse("[[0, 0], [1, 10], [1.1, 10], [3, 0]]"));
    EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.05f), 10);
    for (float time = 0; time < 3; time += 0.05f) EXPECT_LE(curve.Evaluate(time), 10);
    // At half time, 1 - (1 - 0.5)^2 is 0.75.
    EXPECT_FLOAT_EQ(Curve::Read("easeOut").Evaluate(0.5f), 0.75f);
}

}  // namespace
}  // namespace platform
