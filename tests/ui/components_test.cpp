/*
 * Exercises the game's interface components inside a running engine. A test describes its nodes as
 * JSON, Show puts them on a panel and runs two frames, and touches go in as design units from the
 * middle of the screen. Each Press, Move or Release also runs a frame, which matters wherever time
 * is counted. Results are read back as positions, colours, states or the text that callbacks have
 * added to log. The Renderers test places its own camera and uses no panel, and the TextTips test
 * needs no engine.
 */
#include <fmt/core.h>

#include "core/common.h"
#include "core/delay_to_invoke.h"
#include "engine/application.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/ribbons.h"
#include "engine/render/texture.h"
#include "support/widget_test.h"
#include "ui/animators.h"
#include "ui/auto_find_widget.h"
#include "ui/better_grid.h"
#include "ui/drag_widgets.h"
#include "ui/input_manager.h"
#include "ui/render_order.h"
#include "ui/screen_fit.h"
#include "ui/scroll_widgets.h"
#include "ui/text_tips.h"
#include "ui/tweens.h"

namespace test {
namespace {

using namespace game;
using testing::ElementsAre;
using testing::HasSubstr;

// The members of a node that can be touched, with further components.
std::string Touchable(const std::string& components, int size = 100) {
    // Gives members without the outer braces, so callers can join a name or a position to them.
    // Doubled braces are literal ones for fmt; components must not end in a comma.
    return fmt::format(R"("components": {{"Widget": {{"size": {}}}, "BoxCollider": {{}}, {}}})", size, components);
}

struct Components : WidgetTest {
    // A view 350 long around the middle of the screen; its first cell starts at the view's edge.
    UIBetterGrid& ShowGrid(const std::string& movement, int rows, const std::string& extras = "", bool flyIn = false,
                           const std::string& gridFields = "") {
        // The text in extras stands before UIBetterGrid in the same object, so it has to end in a
        // comma; gridFields stands alone in braces and must not. The item is inactive because it
        // only serves as the model for the rows.
        Show(R"({"name": "item", "active": false, "components": {"Widget": {"size": 100}}},
            {"name": "list", "components": {"Panel": {"clipSize": 350}, "ScrollView": {"movement": ")" +
             movement + R"("}},
             "children": [{"name": "grid", "components": {)" +
             extras + R"("UIBetterGrid": {)" + gridFields + "}}}]}");
        UIBetterGrid& grid = At<UIBetterGrid>("list/grid");
        grid.InitGridView(At("item"), {}, rows, true, flyIn);
        return grid;
    }

    // What callbacks report, in order. Tests compare the whole text, so a missing, extra or
    // misplaced call shows.
    std::string log;
};

TEST_F(Components, TenThousandRowsScrollWithFiveItems) {
    UIBetterGrid& grid = ShowGrid("Vertical", 10'000);
    // The view reaches 175 either way and a row is 100 long, so the first row's middle is at 175 -
    // 50 = 125.
    EXPECT_THAT(Place("list/grid/0001"), IsAt(0, 125));
    // Rests 30 frames before letting go, so the list moves exactly the 300 of the drag: row 7 goes
    // from 125 - 600 = -475 to -175.
    Drag({0, -150}, {0, 150}, 30);
    EXPECT_THAT(Place("list/grid/0007"), IsAt(0, -175));

    grid.showItemIndex(9'999);
    EXPECT_THAT(Place("list/grid/10000"), IsAt(0, -125));
    // Pulls past the last row; two seconds give the list time to come back to its end.
    Drag({0, -150}, {0, 150});
    StepSeconds(2);
    EXPECT_THAT(Place("list/grid/10000"), IsAt(0, -125));
    // Items are used again for other rows, so five nodes serve all ten thousand.
    EXPECT_EQ(grid.GetNode().ChildCount(), 5);

    // With false the list keeps its place as far as the new count allows: 20 rows end at row 20.
    // Two rows are too short to scroll, so row 1 stays at the top and a surplus item is switched
    // off.
    grid.InitGridView(At("item"), {}, 20, false);
    EXPECT_THAT(Place("list/grid/0020"), IsAt(0, -125));
    grid.InitGridView(At("item"), {}, 2, false);
    grid.showItemIndex(1);
    EXPECT_THAT(Place("list/grid/0001"), IsAt(0, 125));
    EXPECT_FALSE(At("list/grid/0003").IsActive());
}

TEST_F(Components, AHorizontalGridShowsTheRowAskedForEvenWithSurplusItems) {
    UIBetterGrid& grid = ShowGrid("Horizontal", 50);
    grid.cacheCount = 2;
    grid.showItemIndex(20);
    // Row 21 comes to the left edge, -175 + 50 = -125, whatever cacheCount adds to the items.
    EXPECT_THAT(Place("list/grid/0021"), IsAt(-125, 0));
}

TEST_F(Components, AGridThatLooksEveryFrameWrapsItsItemsWhenItsPanelMovesUnheard) {
    ShowGrid("Vertical", 12, "", false, R"("IsAwlaysUpdate": true)");
    // Takes away the notice that the panel moved, so only IsAwlaysUpdate can make the grid wrap
    // its items. A move of 300 brings row 6 to 125 - 500 + 300 = -75.
    At<Panel>("list").onClipMove.Clear();
    At<ScrollView>("list").MoveRelative({0, 300, 0});
    Step();
    EXPECT_THAT(Place("list/grid/0006"), IsAt(0, -75));
    EXPECT_THAT(Place("list/grid/0007"), IsAt(0, -175));
}

TEST_F(Components, ItemsFlyInAndTheListScrollsAgainEachTime) {
    UIBetterGrid& grid =
        ShowGrid("Vertical", 9, R"("PositionTweener": {"enabled": false, "delay": 0.05, "duration": 0.2},)", true);
    Step(2);
    // Scrolling is off while the items fly in; each round must find it on again after the flight.
    EXPECT_FALSE(grid.Scroll()->Enabled());
    for (int round = 0; round < 2; ++round) {
        StepSeconds(1);
        EXPECT_TRUE(grid.Scroll()->Enabled());
        EXPECT_THAT(Place("list/grid/0003"), IsAt(0, -75));
        grid.InitGridView(At("item"), {}, 9, true, true);
    }
}

TEST_F(Components, WidgetsAreFoundByTagAndKindButNotInsideItemTemplates) {
    Show(R"({"name": "@_lbl_num", "components": {"Label": {"text": "first"}}},
            {"name": "@_lbl_num", "components": {"Label": {"text": "second"}}},
            {"name": "@_obj_pic", "components": {"Picture": {}}},
            {"name": "@_obj_item$", "components": {"Rotation": {"angle": 0}}, "children": [
                {"name": "@_lbl_level_big", "components": {"Label": {}, "BoxCollider": {}}}]})");
    AutoFindWidget& widgets = AutoFindWidget::Get(*root);
    widgets.setCallBack([&](Node&) { log += "page "; });
    // Two labels share a name: the plain name finds the first, and the list of all gives the
    // second the suffix _Label@0.
    EXPECT_EQ(widgets.MyGetComponentByName<Label>("@_lbl_num")->Text(), "first");
    EXPECT_EQ(widgets.GetAllComponents().Get<Label>("@_lbl_num_Label@0")->Text(), "second");
    EXPECT_TRUE(widgets.MyGetComponentByName<Rotation>("@_obj_item$"));
    EXPECT_FALSE(widgets.MyGetComponentByName<Node>("@_obj_pic") ||
                 widgets.MyGetComponentByName<Label>("@_lbl_level_big"));

    // The tap lands on the label inside the item. The page's callback must stay silent, and only
    // the item's own, once set, adds to log.
    Tap({0, 0});
    AutoFindWidget& item = AutoFindWidget::Get(At("@_obj_item$"));
    item.setCallBack([&](Node&) { log += "item "; });
    Tap({0, 0});
    EXPECT_EQ(log, "item ");
    // The replaced names drop the @_ and the last part and put the kind behind: @_lbl_level_big is
    // found as level_lbl.
    EXPECT_TRUE(item.GetAllComponentsReplace().Get<Label>("level_lbl"));
}

TEST_F(Components, ATweenListPutsItsNodeBackAndADelayedCloseButtonStartsOver) {
    // Put in place before Show, because Show already runs two frames of the components.
    Common::act = DelayToInvoke::Get(Node::Create("scheduler"), false);
    Show(R"({"name": "gold", "position": [5, 5], "components": {"Widget": {}, "TweenModel": {"tweenList": [
                {"tweenType": "Positon", "To": [0, 100], "Duration": 0.5}, {"tweenType": "Alpha", "From": 1, "To": 0}]}}},
            {"name": "close", "components": {"Widget": {}, "CloseBtnDelay": {"delay": 1}}})");
    At<TweenModel>("gold").Play(true);
    StepSeconds(0.75);
    // 0.75 s is past the move of 0.5 s, but the list is not over, so nothing has been put back
    // yet.
    EXPECT_THAT(Place("gold"), IsAt(0, 100));
    At("close").SetActive(false);
    // Switching the button off and on starts its delay of 1 s again. Half a second later 1.25 s
    // have passed in all, yet it is still hidden; it shows once 1.1 s have passed since the
    // switch.
    At("close").SetActive(true);

    StepSeconds(0.5);
    // Both tweens are over: the node is back at its first place and alpha, and switched off.
    EXPECT_THAT(Place("gold"), IsAt(5, 5));
    EXPECT_TRUE(!At("gold").IsActive() && At<Widget>("gold").Alpha() == 1);
    EXPECT_EQ(At<Widget>("close").Alpha(), 0);
    StepSeconds(0.6);
    EXPECT_EQ(At<Widget>("close").Alpha(), 1);
}

TEST_F(Components, PinchesAndClicksReachTheirListeners) {
    InputManager::AddScaleListener([&](float delta) { log += fmt::format("scale{:.1f} ", delta); });
    InputManager::AddClickListener([&](float, float) { log += "click "; });
    InputManager::AddTouchEndListener([&](float, float) { log += "end "; });
    InputManager::AddMulTouchEndListener([&] { log += "none "; });

    // A finger that moves half a unit still clicks. The extra Step gives a frame with no finger
    // down.
    Press({0, 0}), Release({0.5, 0}), Step();
    // The second finger goes 50 out and 50 back, which reads as 1.0 and -1.0. A touch that pinched
    // must not click.
    Press({0, 0}), Press({100, 0}, 1), Move({150, 0}, 1), Move({100, 0}, 1), Release({100, 0}, 1), Release({1, 0}),
        Step();
    EXPECT_EQ(std::exchange(log, ""), "end click none scale1.0 scale-1.0 end none ");

    // On a desktop platform the wheel takes the place of the pinch, and the click is reported
    // before the end.
    Application::platform = RuntimePlatform::LinuxPlayer;
    Input::PostWheel({0, 0.1f});
    Tap({0, 0});
    EXPECT_EQ(log, "scale0.1 click end ");
}

TEST_F(Components, TheCarouselPagesByDragAndByTapAndScalesItsItems) {
    Show(
        R"({"name": "list", "components": {"Panel": {"clipSize": [750, 300]}, "ScrollView": {"movement": "Horizontal"}},
        "children": [{"name": "row", "components": {"Grid": {"cellWidth": 300}, "UIRightOnChild": {"nextPageThreshold": 80}},
            "children": [)" +
        Repeat(3, Touchable(R"("UIRightOnClick": {}, "MyDragScrollView": {})", 200)) + "]}]}");
    // The threshold is 80: 60 springs back, 120 turns one page, and at the last item there is no
    // page to turn to.
    const std::pair<float, const char*> drags[] = {{-60, "0"}, {-120, "1"}, {-120, "2"}, {-120, "2"}};
    for (const auto& [distance, centered] : drags) {
        Drag({0, 0}, {distance, 0});
        StepSeconds(1.5);
        EXPECT_THAT(Place(std::string("list/row/") + centered), IsAt(0, 0));
    }
    // With item 2 in the middle and cells 300 wide, this point is on item 1.
    Tap({-300, 0});
    StepSeconds(1.5);
    EXPECT_THAT(Place("list/row/1"), IsAt(0, 0));
    // Item 0 is now one cell from the middle, where items are shrunk to 0.6.
    EXPECT_NEAR(At("list/row/0").LocalScale().x, 0.6, 0.01);
}

TEST_F(Components, AnAccordionHasOneRowOpen) {
    // The block has a y scale of 0, so a closed row takes 100 in the table and an open one 200.
    const std::string row =
        R"("components": {"SubItemOnClick": {"click_go": "head", "sub_trans": "block", "offset_y": -100}},
        "children": [{"name": "head", )" +
        Touchable(R"("EventListener": {})") + R"(},
                     {"name": "block", "scale": [1, 0, 0], "components": {"Widget": {"size": 100}}}])";
    Show(R"({"name": "table", "position": [-50, 50], "components": {"Table": {"columns": 1}}, "children": [)" +
         Repeat(3, row) + "]}");
    Tap({0, 0});
    // Row 1 stood at -100 and is pushed down by row 0's block of 100.
    EXPECT_THAT(Place("table/1"), IsAt(0, -200));
    Tap({0, -200});
    // Opening row 1 closed row 0, so row 1 is back at -100 and its own block pushes row 2 from
    // -200 to -300.
    EXPECT_THAT(Place("table/1"), IsAt(0, -100));
    EXPECT_THAT(Place("table/2"), IsAt(0, -300));
    StepSeconds(0.5);
    // A tap on the open row closes it, leaving no row open.
    Tap({0, -100});
    EXPECT_THAT(Place("table/2"), IsAt(0, -200));
}

TEST_F(Components, AMenuRowOpensItsSubItemsAndShowsTheChoice) {
    const std::string row =
        Touchable(R"("SubItemOnSelect": {"sub_trans": "block", "offset_y": -100, "subTile": "subtitle"})") +
        R"(, "children": [{"name": "subtitle", "active": false}, {"name": "block", "scale": [1, 0, 0], "components": {"Grid": {}},
            "children": [{)" +
        Touchable(R"("SubItemChildOnSelect": {})") + "}]}]";
    Show(R"({"name": "table", "position": [-50, 50], "components": {"Table": {"columns": 1}}, "children": [)" +
         Repeat(2, row) + "]}");
    Tap({0, 0});
    EXPECT_THAT(Place("table/1"), IsAt(0, -200));
    // This point is on the sub-item of row 0 that the first tap uncovered. Choosing it folds the
    // row and shows its subtitle.
    Tap({0, -100});
    EXPECT_THAT(Place("table/1"), IsAt(0, -100));
    EXPECT_TRUE(At("table/0/subtitle").IsActive());

    // A choice made from code must also take the mark off the row chosen before, so only one
    // subtitle shows.
    At<SubItemOnSelect>("table/1").SelectMe(1);
    EXPECT_TRUE(!At("table/0/subtitle").IsActive() && At("table/1/subtitle").IsActive());
}

TEST_F(Components, TheMarqueeStartsOverAtItsRecoveryItem) {
    Show(R"({"name": "table", "components": {"Table": {}, "TableAutoScroll": {"speed": 100, "recoveryIndex": 1}},
        "children": [)" +
         Repeat(3, R"("components": {"Widget": {"size": 100, "pivot": "Left"}})") + "]}");
    // With the two frames of Show this makes 60, or one second at 100 units a second: from the
    // screen's left edge at -375 to -475. There item 1 has reached the edge.
    Step(58);
    EXPECT_THAT(Place("table"), IsAt(-475, 0));
    Step(32);
    // The table went back to -375 just after that and has since moved some 50 units; the tolerance
    // of 2 covers the exact frame on which it started over.
    EXPECT_NEAR(Place("table").x, -425, 2);
}

TEST_F(Components, ALongPressIsNoClickAndCanLiftACopy) {
    Show(R"({"name": "held", )" + Touchable(R"("EventListener": {})") + R"(},
            {"name": "lifted", "position": [200, 0], )" +
         Touchable(R"("UILongPressDrag": {})") + "}");
    const auto click = [&](Node&) { log += "click "; };
    UILongPress::SetOnClickAndLongClick(
        At("held"), click, [&](Node&, bool down) { log += down ? "long " : "up "; }, true);
    At<UILongPress>("held").PreTimeRun = 0.2f;
    // 0.4 s is still a click. 0.8 s is a long press: it is reported twice while held and once on
    // release, with no click after it.
    for (const double seconds : {0.4, 0.8}) Press({0, 0}), StepSeconds(seconds), Release({0, 0});
    EXPECT_EQ(std::exchange(log, ""), "click long long up ");

    At<UILongPressDrag>("lifted").onClick = click;
    At<UILongPressDrag>("lifted").dragEnd = [&](Node&, Vec3 place) {
        // The place is a world position, so it is brought into the root's units first.
        EXPECT_THAT(root->ToLocal(place), IsAt(200, 90));
    };
    Tap({200, 0});
    Press({200, 0}), StepSeconds(0.4), Move({200, 90});
    // The lifted copy is a child of the node itself, shrunk to 0.35, and goes away on release. The
    // drag adds no click to the one from the tap.
    EXPECT_EQ(At("lifted").Child(0).LocalScale().x, 0.35f);
    Release({200, 90});
    EXPECT_EQ(At("lifted").ChildCount(), 0);
    EXPECT_EQ(log, "click ");
}

TEST_F(Components, DragItemsKeepToTheirAxisAndExchangeContainers) {
    const auto box = [](const char* name, int x) {
        // The name is used twice, so an item still tells which container it came from after the
        // exchange.
        return fmt::format(R"({{"name": "{0}", "position": [{1}, 300], "components": {{"DragDropContainer": {{}}}},
            "children": [{{"name": "of_{0}", {2}}}]}})",
                           name, x, Touchable(R"("UIDragDropItemExchange": {"cloneOnDrag": true})"));
    };
    Show(box("left", -200) + "," + box("right", 200) + R"(, {"name": "slide", )" +
         Touchable(R"("UIDragItem": {"restriction": "Horizontal"})") + "}");
    // The restriction only decides which way a drag may begin: a mostly vertical one leaves the
    // item alone, while a mostly horizontal one moves it freely, the 20 downwards included.
    Drag({0, 0}, {20, -120});
    Drag({0, 0}, {120, -20});
    EXPECT_THAT(Place("slide"), IsAt(120, -20));

    Drag({-200, 300}, {200, 300});
    // The dropped item takes the other's container, and the other goes to the one left empty. One
    // child means the copy made for the drag is gone.
    EXPECT_THAT(Place("right/of_left"), IsAt(200, 300));
    EXPECT_THAT(Place("left/of_right"), IsAt(-200, 300));
    EXPECT_EQ(At("left").ChildCount(), 1);
}

TEST_F(Components, AHeldDragItemLiftsAfterItsDelayEvenIfTheFingerMovedFirst) {
    Show(R"({"name": "held", )" +
         Touchable(R"("UIDragItem": {"restriction": "PressAndHold", "pressAndHoldDelay": 0.5})") + "}");
    // The whole drag takes a few frames, far less than the delay of 0.5 s, so the item never
    // lifts.
    Drag({0, 0}, {120, 0});
    EXPECT_THAT(Place("held"), IsAt(0, 0));

    // The finger is at 60 when the item lifts, and the item moves only by what follows: 100 - 60 =
    // 40 across and 50 up.
    Press({0, 0}), Move({60, 0});
    StepSeconds(0.6);
    EXPECT_THAT(Place("held"), IsAt(0, 0));
    Move({100, 50}), Release({100, 50});
    EXPECT_THAT(Place("held"), IsAt(40, 50));
    EXPECT_THAT(At<UIDragItem>("held").total_delta, IsAt(40, 50));
}

TEST_F(Components, ASlotItemSwapsWithTheOneItIsDroppedNear) {
    Show(R"({"name": "bg_Grid", "components": {"Grid": {}}, "children": [)" + Repeat(2, R"("tag": "marker")") + R"(]},
            {"name": "items", "components": {"Grid": {}}, "children": [)" +
         Repeat(2, Touchable(R"("MyUIDragItem": {})")) + "]}");
    // Held by reference, because the nodes' names change when they swap slots.
    const Node& first = At("items/0");
    // This stops 45 short of the slot at 200, and the item goes back. The next drop is 30 off
    // across and 45 off down, about 54 in a straight line, yet it swaps, so the straight distance
    // is not what counts.
    Drag({0, 0}, {155, 0});
    StepSeconds(0.3);
    EXPECT_THAT(first.LocalPosition(), IsAt(0, 0));
    Drag({0, 0}, {170, -45});
    StepSeconds(0.3);
    // The names follow the slots, so the node once called 0 is now found as items/1.
    EXPECT_EQ(first.Name(), "1");
    EXPECT_THAT(Place("items/1"), IsAt(200, 0));
    EXPECT_THAT(Place("items/0"), IsAt(0, 0));
}

TEST_F(Components, ParticlesAreDrawnBetweenTwoWidgetsAndCutAtTheirPanelsEdge) {
    Show(R"({"name": "list", "components": {"Panel": {"clipSize": [200, 200]}}, "children": [
        {"name": "back", "components": {"Picture": {"size": 200, "color": "#FF0000"}}},
        {"name": "effect", "components": {"RendererDepth": {"target_widget": "../back"}, "UIParticalClip": {}}, "children": [
            {"components": {"ParticleSystem": {"material": {"shader": "Transparent"}, "colors": ["#00FF00"],
                                               "size": 400, "lifetime": 9, "bursts": [{"count": 1}]}}}]},
        {"name": "front", "components": {"Picture": {"size": 50, "color": "#0000FF"}}}]})");
    // A plain white texture lets each picture fill its area with its own colour.
    for (Picture* picture : root->GetAllInChildren<Picture>()) picture->SetMainTexture(Texture::White());
    Step(2);

    const Image picture = Graphics::Capture();
    // Here x counts from the middle of the 750 x 1334 screen.
    const auto colorAt = [&](int x) {
        return std::vector<int>(picture.At(375 + x, 667), picture.At(375 + x, 667) + 3);
    };
    // At 0 the front picture covers the particle, at 98 the particle covers the back one, and at
    // 102 it is cut, since the panel ends 100 from the middle although the particle reaches 200.
    EXPECT_THAT(colorAt(0), ElementsAre(0, 0, 255));
    EXPECT_THAT(colorAt(98), ElementsAre(0, 255, 0));
    EXPECT_THAT(colorAt(102), ElementsAre(0, 0, 0));
}

TEST_F(Components, ATallScreenKeepsItsNotchFreeAndScalesByType) {
    // The engine is given its config when it is made, so a new screen size needs a Restart.
    config.screenWidth = 1080, config.screenHeight = 2340;
    Restart();
    Show(R"({"name": "content", "components": {"UIContentFit": {}}},
            {"name": "big", "components": {"AutoScale": {"scleType": "Big"}}},
            {"name": "custom", "components": {"AutoStretch": {"scaleType": "Custom", "stretchStyle": "Vertical"}}})");
    // 1080 x 2340 at a width of 750 is 1625 high. The content gives up 65 at the top, leaving 1560
    // with its middle 32.5 lower; 1334 / 1625 gives the big node its 0.82.
    EXPECT_EQ(At<Widget>("content").Size(), Vec2(750, 1560));
    EXPECT_NEAR(Place("content").y, -32.5, 0.01);
    EXPECT_NEAR(At("big").LocalScale().x, 0.82, 0.005);
    // The Vertical style scales y and leaves x alone.
    EXPECT_EQ(At("custom").LocalScale(), Vec3(1, 0.9f, 1));
}

TEST_F(Components, AModelSpinsUnderTheFingerAndAChartLinePointsItsWay) {
    Show(R"({"name": "model", )" + Touchable(R"("SpinWithMouse": {"target": "car"})") +
         R"(, "children": [{"name": "car"}]},
        {"name": "end", "position": [100, -100]},
        {"name": "line", "components": {"Sprite": {},
            "DrawScoreLine": {"jindu_end": 1, "start_trans": ".", "end_trans": "../end", "line_sp": "."}}})");
    Drag({0, 0}, {-120, 0});
    // Half a degree for each unit, against the finger: -120 becomes 60.
    EXPECT_NEAR(At("model/car").LocalEulerAngles().y, 60, 0.01);

    At<DrawScoreLine>("line").StartDrawLine();
    // The end is sqrt(100 x 100 + 100 x 100) = 141.4 away, and the line is made a little longer.
    // Down to the right is -45 degrees, read back as 315.
    EXPECT_EQ(At<Sprite>("line").Width(), 143);
    EXPECT_NEAR(At("line").LocalEulerAngles().z, 315, 0.01);
}

TEST_F(Components, AnIndexPicksTheAnimatorsState) {
    const std::string animator = R"("Animator": {"clips": [{"name": "idle"}, {"name": "walk"}, {"name": "run"}]})";
    Show(R"({"name": "byClip", "components": {"AnimatorPlay": {}, )" + animator + R"(}},
            {"name": "byName", "components": {"AnimatorStateNamePlay": {"stateNames": ["run", "walk"]}, )" +
         animator + "}}");
    // One player counts through the animator's clips, the other through its own list of names. 2.7
    // is cut to 2, which is run among the clips but beyond the two names. An index out of range
    // leaves the state as it was, so the order of the cases matters.
    const std::pair<float, const char*> cases[] = {
        {0, "idle run"}, {1, "walk walk"}, {2.7f, "run walk"}, {-1, "run walk"}};
    for (const auto& [index, states] : cases) {
        for (auto* player : root->GetAllInChildren<AnimatorStateNamePlay>()) player->Ani_Index = index;
        Step();
        EXPECT_EQ(fmt::format("{} {}", At<Animator>("byClip").CurrentState(), At<Animator>("byName").CurrentState()),
                  states);
    }
}

TEST_F(Components, AFrameIsSeenOnlyAtTheSizeOfItsContent) {
    Common::act = DelayToInvoke::Get(Node::Create("scheduler"), false);
    Show(R"({"name": "table", "components": {"Table": {}}, "children": [)" +
         Repeat(3, R"("components": {"Widget": {"size": 100}})") + R"(]},
        {"name": "frame", "components": {"Widget": {}, "ClacWidgetBounds": {"target": "../table"}}})");
    // Off and on again makes the frame measure anew, this time with only two of the three widgets
    // active.
    At("frame").SetActive(false);
    At("table/2").SetActive(false);
    At("frame").SetActive(true);
    // Until the bounds are known the frame is kept at a hundredth of its size, too small to see.
    EXPECT_EQ(At("frame").LocalScale().x, 0.01f);
    Step(3);
    // Size and scale are multiplied, as the size on screen is what matters: two widgets of 100
    // side by side.
    EXPECT_EQ(At<Widget>("frame").Size() * At("frame").LocalScale().x, Vec2(200, 100));
    EXPECT_THAT(Place("frame"), IsAt(100, -50));
}

TEST_F(Components, ASliderMovesAPanelsClipRegionAndItsAnchoredWidgetsAtOnce) {
    Show(R"({"name": "view", "components": {"Panel": {"clipSize": [200, 100], "clipOffset": [40, 30]},
                "CorinSlider": {"StartValue": -100, "EndValue": 300, "upwidets": ["mark"]}},
            "children": [{"name": "mark", "components": {"Widget": {}, "Anchor": {"to": "..", "x": [0, 10]}}}]},
        {"name": "slider", "components": {"Slider": {"changeCalls": [{"node": "../view", "call": "value"}]}}})");
    // The clip region's left edge is 40 - 100 = -60, and the anchor adds 10.
    EXPECT_EQ(At("view/mark").LocalPosition().x, -50);

    // The mark keeps 10 in from the clip region's left edge, which is 100 left of the offset.
    At<Slider>("slider").SetValue(0.25f);
    // A quarter of the way from -100 to 300 is 0. No Step follows SetValue, so the mark must have
    // moved within the call.
    EXPECT_EQ(At<Panel>("view").ClipOffset(), Vec2(0, 30));
    EXPECT_EQ(At("view/mark").LocalPosition().x, -90);
    const std::array<float, 3> beyond[] = {{1.5f, 300, 210}, {-1, -100, -190}};
    for (const auto& [value, offset, mark] : beyond) {
        // Called directly to pass values outside 0 to 1. They are held to the ends, 300 and -100,
        // and y stays 30.
        At<CorinSlider>("view").Call("value", value);
        EXPECT_EQ(At<Panel>("view").ClipOffset(), Vec2(offset, 30));
        EXPECT_EQ(At("view/mark").LocalPosition().x, mark);
    }
}

TEST_F(Components, EachClickTurnsTheRotationTheOtherWay) {
    Show(R"({"name": "arrow", )" +
         Touchable(R"("RotationTweener": {"enabled": false, "to": [0, 0, 90], "duration": 0.25},
                      "PlayRotaAnim": {"tr": ".", "isPlay": false})") +
         "}");
    // Angles read back in 0 to 360, so a turn back to 0 may read just under 360.
    std::string angles;
    // Half a second outlasts the turn of 0.25 s, so each angle is read at rest.
    for (int click = 0; click < 3; ++click) {
        Tap({0, 0});
        StepSeconds(0.5);
        angles += fmt::format("{:.0f} ", std::fmod(At("arrow").LocalEulerAngles().z + 1, 360) - 1);
    }
    EXPECT_EQ(angles, "90 0 90 ");
}

TEST_F(Components, AFlyingLabelHidesWhereItStartedWhenItLands) {
    Show(R"({"name": "coin", "position": [10, 20], "components": {"Label": {"text": "+5"}, "LblTween": {},
        "PositionTweener": {"from": [10, 20], "to": [200, 300], "duration": 0.5,
                            "finishCalls": [{"node": ".", "call": "MoveEnd"}]}}})");
    StepSeconds(0.25);
    EXPECT_GT(Place("coin").x, 50);
    StepSeconds(0.5);
    // The finish call to MoveEnd hides the label, takes the tweener off and puts the node back
    // where it started.
    EXPECT_FALSE(At("coin").IsActive());
    EXPECT_EQ(At("coin").Get<PositionTweener>(), nullptr);
    EXPECT_THAT(Place("coin"), IsAt(10, 20));
}

TEST_F(Components, AListIsHiddenUntilItHasSettledAndStartsFromTheTopWhenShownAgain) {
    // The content's top, 300 above its centre, comes to the view's top, 100 above the middle.
    Show(R"({"name": "page", "active": false, "components": {"Panel": {}, "ScrollViewReSet": {}}, "children": [
        {"name": "list", "components": {"Panel": {"clipSize": [100, 200]}, "ScrollView": {}}, "children": [
            {"name": "content", "components": {"Widget": {"size": [100, 600]}}}]}]})");
    At("page").SetActive(true);
    std::string alphas;
    for (int frame = 0; frame < 3; ++frame) {
        // Read before the frame runs: the page is hidden at the first two readings and shows at
        // the third.
        alphas += fmt::format("{} ", At<Panel>("page").Alpha());
        Step();
    }
    EXPECT_EQ(alphas, "0 0 1 ");
    EXPECT_THAT(Place("page/list/content"), IsAt(0, -200));

    At<ScrollView>("page/list").MoveRelative({0, 150, 0});
    Step();
    EXPECT_THAT(Place("page/list/content"), IsAt(0, -50));
    At("page").SetActive(false);
    // Shown again, the list is back at the top without a frame in between.
    At("page").SetActive(true);
    EXPECT_THAT(Place("page/list/content"), IsAt(0, -200));
}

TEST_F(Components, ACameraForALandscapeDesignWidensItsViewOnAPortraitScreen) {
    // Collects errors only. The handler is taken off right after Show, as it refers to this test's
    // log and would outlive it.
    Log::OnMessage() = [&](const LogMessage& message) {
        if (message.type == LogType::Error) log += message.text;
    };
    Show(R"({"name": "landscape", "components": {"Camera": {"fieldOfView": 30}, "AutoCamera": {}}},
            {"name": "portrait", "components": {"Camera": {"fieldOfView": 30},
                                                "AutoCamera": {"sourceWidth": 750, "sourceHeight": 1334}}})");
    Log::OnMessage().Clear();
    // 1024 x 1334 / (576 x 750) = 3.16207
    EXPECT_NEAR(At<Camera>("landscape").fieldOfView, 94.862, 0.01);
    // Its source size is the screen's own, so the ratio is 1 and the angle stays.
    EXPECT_EQ(At<Camera>("portrait").fieldOfView, 30);
    EXPECT_THAT(log, HasSubstr("158.10"));
    Step();
    // A further frame must not widen the angle a second time.
    EXPECT_NEAR(At<Camera>("landscape").fieldOfView, 94.862, 0.01);
}

TEST_F(Components, ALineIsCopiedFromItsModelAndRunsLevelWithItsEnd) {
    const Node& model = Make(
        R"({"name": "model", "components": {"LinesGR": {"lineWideth": 0.5, "offset": 2, "lineColor": "#00FF00"}}})");
    LinesGR& line = LinesGR::CreateLine(model, {5, 1, 3});
    const LineRenderer& renderer = *Ref(line.GetNode().Get<LineRenderer>());
    // The newest line becomes the current one, but it stays switched off until StartDrawLine.
    EXPECT_EQ(LinesGR::current.Get(), &line);
    EXPECT_EQ(line.GetNode().Name(), "LinesGR");
    EXPECT_FALSE(line.Enabled());
    EXPECT_TRUE(renderer.worldSpace);
    EXPECT_EQ(renderer.SharedMaterial()->color, Color(0, 1, 0, 1));
    EXPECT_EQ(renderer.SharedMaterial()->shader.name, "Unlit");
    // The renderer belongs to the copy; the model is left without one.
    EXPECT_EQ(model.Get<LineRenderer>(), nullptr);

    line.StartDrawLine({-4, 9, 7});
    EXPECT_TRUE(line.Enabled() && renderer.Enabled());
    // The start moves by the offset of 2 along x, 5 - 2 = 3, and the end takes the start's height
    // of 1 instead of its own 9, which keeps the line level.
    EXPECT_THAT(renderer.positions, ElementsAre(Vec3(3, 1, 3), Vec3(-4, 1, 7)));
    EXPECT_EQ(renderer.startWidth, 0.5f);
    EXPECT_EQ(renderer.endWidth, 0.5f);
    line.StopDrawLine();
    EXPECT_FALSE(renderer.Enabled());

    const LinesGR& plain = LinesGR::CreateLine(Node::Create("plain"), {0, 0, 0});
    // A model without LinesGR still gives a line, in red.
    EXPECT_EQ(Ref(plain.GetNode().Get<LineRenderer>())->SharedMaterial()->color, Color(1, 0, 0, 1));
    EXPECT_EQ(LinesGR::current.Get(), &plain);
}

TEST_F(Components, APageAnimatorWaitsDisabledAndPlaysItsStateAtOnce) {
    const std::string animator = R"("Animator": {"clips": [{"name": "idle"}, {"name": "in"}, {"name": "out"}]})";
    Show(R"({"name": "leave", "components": {)" + animator + R"(, "PageAnimator": {"animator": ".", "IsOutAnim": true,
                "clip": {"name": "slide", "length": 0.75}, "duration": 0.5}}},
            {"name": "enter", "components": {)" +
         animator + R"(, "PageAnimator": {"animator": ".", "clip": {"name": "slide", "length": 0.75}, "duration": 2}}},
            {"name": "bare", "components": {)" +
         animator + R"(, "PageAnimator": {"animator": ".", "duration": 0.5}}})");
    struct Case {
        const char* page;
        float duration;
        bool waits;
        const char* state;
        const char* log;
    };
    // The longer of clip and duration counts: 0.75 against 0.5, then 2 against 0.75. Without a
    // clip the animator does not wait, its state does not change and no end is reported.
    const Case cases[] = {
        {"leave", 0.75f, true, "out", "end "}, {"enter", 2, true, "in", "end "}, {"bare", 0.5f, false, "idle", ""}};
    for (const Case& c : cases) {
        PageAnimator& page = At<PageAnimator>(c.page);
        EXPECT_EQ(page.duration, c.duration) << c.page;
        EXPECT_EQ(At<Animator>(c.page).Enabled(), !c.waits) << c.page;
        page.AnimEnd = [&] { log += "end "; };
        // Called through the base class, as a page would be. The log is read at once, so the end
        // must be reported within Play.
        static_cast<PageBaseAnimation&>(page).Play();
        EXPECT_EQ(std::exchange(log, ""), c.log) << c.page;
        EXPECT_TRUE(At<Animator>(c.page).Enabled()) << c.page;
        EXPECT_EQ(At<Animator>(c.page).CurrentState(), c.state) << c.page;
    }
}

TEST_F(Components, APageTweenerHoldsItsTweenersAndLastsAsLongAsTheLongest) {
    Show(
        R"({"name": "short", "components": {"PageUITweener": {"uiTweeners": ["a", "b"], "duration": 0.3}}, "children": [
            {"name": "a", "components": {"Widget": {}, "PositionTweener": {"to": [100, 0], "delay": 0.2, "duration": 0.5}}},
            {"name": "b", "components": {"Widget": {}, "AlphaTweener": {"from": 1, "to": 0, "duration": 0.4}}}]},
        {"name": "long", "components": {"PageUITweener": {"uiTweeners": ["c"], "duration": 2}}, "children": [
            {"name": "c", "components": {"Widget": {}, "ScaleTweener": {"to": [2, 2, 2], "duration": 0.5}}}]})");
    At<PageUITweener>("short").Play();
    StepSeconds(1);
    // Tweener a lasts 0.2 + 0.5 = 0.7 s and b 0.4 s, both longer than the page's own 0.3 s. On the
    // other page its own 2 s win over 0.5.
    EXPECT_EQ(At<PageUITweener>("short").duration, 0.7f);
    EXPECT_EQ(At<PageUITweener>("long").duration, 2);
    // Play leaves the tweeners off, so after a second a has not moved and b has not faded.
    EXPECT_FALSE(At<Tweener>("short/a").Enabled() || At<Tweener>("short/b").Enabled() ||
                 At<Tweener>("long/c").Enabled());
    EXPECT_THAT(Place("short/a"), IsAt(0, 0));
    EXPECT_EQ(At<Widget>("short/b").Alpha(), 1);
}

using Renderers = EngineTest;

// One world unit is one pixel, with the origin at the bottom left; the square is 100 wide.
TEST_F(Renderers, ARendererReportsOnlyWhenItComesIntoViewAndLeavesIt) {
    // 667 is half the screen's height of 1334, and the camera stands over the screen's middle.
    Make(R"({"position": [375, 667, -10], "components": {"Camera": {"orthographic": true, "orthographicSize": 667}}})");
    Node& square = Make(R"({"scale": 100, "components": {"MeshRenderer": {"mesh": {"shape": "Quad"}, "material": {}},
                                                          "RenderVisble": {}}})");
    RenderVisble& sight = *Ref(square.Get<RenderVisble>());
    std::string log;
    // Set before the first frame, or the first entry into view would be missed.
    sight.OnVisible = [&] { log += "in "; };
    sight.OnInvisible = [&] { log += "out "; };
    // The square reaches 50 to either side, so at -51 its right edge is at -1, just outside, and
    // at -49 it is 1 unit inside again.
    for (const float x : {100.0f, 200.0f, -51.0f, -60.0f, -49.0f}) {
        square.SetPosition({x, 100, 0});
        Step();
        log += sight.isRendering ? "seen " : "unseen ";
    }
    // Switching the renderer off counts as leaving the view, even though the square still overlaps
    // it.
    Ref(square.Get<Renderer>())->SetEnabled(false);
    Step();
    EXPECT_EQ(log, "in seen seen out unseen unseen in seen out ");
    EXPECT_FALSE(sight.isRendering);
}

TEST(TextTips, SpellNumbersAndTimes) {
    using Tips = UI_TEXT_TIPS;
    // 3661 is 1 h, 1 min and 1 s, and a negative time reads as zero.
    EXPECT_THAT(
        (std::array{Tips::NumberToBig(3), Tips::NumberToBig(10), Tips::SecondToHMS(3661), Tips::SecondToHMS(-1)}),
        ElementsAre("三", "10", "01:01:01", "00:00:00"));
    // Below an hour this gives minutes and seconds, from 3600 on hours and minutes: 360,000 s is
    // 100 h.
    EXPECT_THAT((std::array{Tips::TimeToMinSecond(3599), Tips::TimeToMinSecond(3600), Tips::TimeToMinSecond(360'000)}),
                ElementsAre("59:59", "01:00", "100:00"));
}

}  // namespace
}  // namespace test
