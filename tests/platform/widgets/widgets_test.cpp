/*
 * Builds widget scenes from JSON, acts on them through posted input or direct calls, steps frames,
 * and reads back positions, recorded clicks, text or captured pixels. Places and taps are in
 * design units from the middle of the screen with y upward, while captures are in screen pixels. A
 * test that needs another screen size sets config and calls Restart before it shows its scene. The
 * glyph tests follow the default font's texture through its height and version, and compare
 * pictures taken before and after it changes.
 */
#include "base/text.h"
#include "base/utf8.h"
#include "engine/physics/physics.h"
#include "engine/render/font.h"
#include "engine/render/graphics.h"
#include "engine/render/gui.h"
#include "engine/render/texture.h"
#include "support/allocations.h"
#include "support/widget_test.h"
#include "widgets/drag_drop.h"
#include "widgets/layout.h"
#include "widgets/scroll_view.h"
#include "widgets/text_field.h"
#include "widgets/tweener.h"

namespace test {
namespace {

using testing::ElementsAre;

// A fragment without its outer braces, so that a test can put a name or children beside it.
// Centred on its node, the button reaches 50 units each way, which decides which taps below hit
// it.
const std::string kButton = R"("components": {"Widget": {"size": [100, 100]}, "BoxCollider": {}, "EventListener": {}})";

// What the upper half of the screen shows.
Bytes TopHalf() {
    Image picture = Graphics::Capture();
    // Rows have equal length, so half the bytes is exactly the upper half of the rows.
    picture.pixels.resize(picture.pixels.size() / 2);  // rows run from the top
    return picture.pixels;
}

// The bytes of two pictures that differ by more than a shade.
int Differing(const Bytes& one, const Bytes& other) {
    int count = 0;
    // Reads `other` at each index of `one`, so `other` must be at least as long. The margin of 24
    // lets slight differences in blending pass, while a wrong or missing glyph counts.
    for (size_t i = 0; i < one.size(); ++i) count += std::abs(one[i] - other[i]) > 24;
    return count;
}

struct Widgets : WidgetTest {
    // A view 400 high in the middle of the screen, over 20 rows of 100.
    void ShowList(const std::string& gridExtras = "") {
        // The view spans y 200 to -200. Row i starts at 150 - 100 * i, so row 0 touches the top
        // edge, row 3 at -150 is the last in view, and row 19 waits at -1750. `gridExtras` goes in
        // front of the "Grid" key and so has to end with a comma.
        Show(R"({"name": "list", "components": {"Panel": {"depth": 1, "clipSize": [300, 400]}, "ScrollView": {}},
            "children": [{"name": "grid", "position": [0, 150], "components": {)" +
             gridExtras + R"(
                "Grid": {"arrangement": "Vertical", "cellHeight": 100}}, "children": [)" +
             Repeat(20, kButton) + "]}]}");
        NoteClicks();
    }

    // Reaches only the listeners that exist when it is called, so it has to follow Show. ShowList
    // calls it by itself.
    void NoteClicks() {
        for (EventListener* listener : root->GetAllInChildren<EventListener>()) {
            listener->onClick += [this](Node& node) { clicks.push_back(node.Name()); };
        }
    }

    std::vector<std::string> clicks;
};

TEST_F(Widgets, AListFlingsAndSpringsBackAndItsDragsDoNotClick) {
    ShowList();
    // The finger moves 120 up and takes row 0 from 150 to 270. The speed left at release must then
    // carry it past 420 with no further input.
    Drag({0, -150}, {0, -30});
    EXPECT_NEAR(Place("list/grid/0").y, 270, 20);
    StepSeconds(2);
    EXPECT_GT(Place("list/grid/0").y, 420);

    // A drag of 750 down pulls the list beyond its start, to below 150, and it has to come back to
    // exactly where it began.
    Drag({0, 150}, {0, -600});
    EXPECT_LT(Place("list/grid/0").y, 150);
    StepSeconds(2);
    EXPECT_THAT(Place("list/grid/0"), IsAt(0, 150));

    // The wheel event carries only an amount, so the pointer is first put over the list. At the
    // far end row 19 rests at -150, its lower edge on the view's edge at -200.
    Input::PostMouseMove(Pixel({0, 0}));
    Input::PostWheel({0, -5});
    StepSeconds(3);
    EXPECT_THAT(Place("list/grid/19"), IsAt(0, -150));
    EXPECT_THAT(clicks, ElementsAre());
}

TEST_F(Widgets, AClippedOutButtonTakesNoTap) {
    ShowList();
    // Row 4 is centred here, but the view ends at -200, so only the tap on row 3 may be recorded.
    Tap({0, -250});
    Tap({0, -150});
    EXPECT_THAT(clicks, ElementsAre("3"));
}

TEST_F(Widgets, ATapGoesToTheFrontmostThatIsSeenAndAllowed) {
    // All three buttons lie on the same spot. "faded" has an alpha of zero in its parent's colour
    // and "under" is in a panel of depth -1, which leaves "back" as the one to be hit.
    Show(R"({"name": "back", )" + kButton + R"(},
            {"name": "faded", "components": {"Widget": {"color": "#FFFFFF00"}}, "children": [{)" +
         kButton + R"(}]},
            {"name": "under", "components": {"Panel": {"depth": -1}}, "children": [{)" +
         kButton + "}]}");
    NoteClicks();
    // With no layer in the mask even the visible button gets nothing. The mask is restored below
    // to show that nothing else held the tap back.
    At<EventCamera>("Camera").eventMask = {};
    Tap({0, 0});
    EXPECT_THAT(clicks, ElementsAre());

    At<EventCamera>("Camera").eventMask = LayerMask::Of(Layers::kUI);
    Tap({0, 0});
    // A release 200 up is outside the button, which ends at 50, and makes no click. The second of
    // waiting rules out that the click was merely dropped for following the tap too soon.
    Press({0, 0});
    StepSeconds(1);
    Release({0, 200});
    EXPECT_THAT(clicks, ElementsAre("back"));
}

TEST_F(Widgets, ASecondClickWithinHalfASecondIsDropped) {
    Show("{" + kButton + "}");
    NoteClicks();
    // The third tap comes 0.27 seconds after the dropped one but over half a second after the
    // first. That it counts shows that the time runs from the last accepted click, so steady
    // tapping cannot block a button for good.
    for (const size_t expected : {1, 1, 2}) {
        Tap({0, 0});
        EXPECT_EQ(clicks.size(), expected);
        StepSeconds(0.27);
    }
}

TEST_F(Widgets, AClickHandlerMayDestroyItsWholePage) {
    ShowList();
    At("list/grid/0").Add<Button>();
    // The handler destroys the node whose click is still being delivered, along with its parents
    // up to "list". The second tap then falls where the row used to be.
    At<EventListener>("list/grid/0").onClick = [&](Node&) { At("list").DestroyNow(); };
    Tap({0, 150});
    Tap({0, 150});
    EXPECT_EQ(root->Find("list"), nullptr);
}

TEST_F(Widgets, CenterOnChildRestsOnAnItem) {
    ShowList(R"("CenterOnChild": {},)");
    std::string centered;
    At<CenterOnChild>("list/grid").onCenter = [&](Node& item) { centered = item.Name(); };
    // Checked without a step in between, so with `true` the list has to be in place when the call
    // returns. Row 0 gets to the centre although a plain list would rest with it at 150.
    At<CenterOnChild>("list/grid").CenterOn(At("list/grid/0"), true);
    EXPECT_THAT(Place("list/grid/0"), IsAt(0, 0));

    // Moving 230 up puts row 0 at 230, row 2 at 30 and row 3 at -70. Row 2 is nearest to the
    // centre, so the list settles on it and reports it.
    Drag({0, -150}, {0, 80}, 30);
    StepSeconds(1.5);
    EXPECT_EQ(centered, "2");
    EXPECT_THAT(Place("list/grid/2"), IsAt(0, 0));
}

TEST_F(Widgets, WrappedContentHasNoEnd) {
    ShowList(R"("WrapContent": {},)");
    // Row 0 goes down 300 to -150, and the last row must appear directly above it at -50. Without
    // wrapping, row 19 would be at -2050.
    Drag({0, 150}, {0, -150}, 30);
    EXPECT_THAT(Place("list/grid/19"), IsAt(0, -50));
}

TEST_F(Widgets, SlotsShareDrawCallsAndAQuietOrScrollingPanelIsLeftAlone) {
    Show(
        R"({"name": "list", "components": {"Panel": {"clipSize": [300, 400]}, "ScrollView": {}}, "children": [
        {"components": {"Grid": {"arrangement": "Vertical"}}, "children": [)" +
        Repeat(
            12,
            R"("components": {"Picture": {"size": [90, 90]}}, "children": [{"components": {"Label": {"text": "等级"}}}])") +
        "]}]}");
    // One texture for all the pictures, and one glyph texture for all the labels, let the twelve
    // slots come down to two draw calls, though pictures and labels alternate in the tree.
    for (Picture* picture : root->GetAllInChildren<Picture>()) picture->SetMainTexture(Texture::White());
    Step();
    const Panel& panel = At<Panel>("list");
    EXPECT_EQ(panel.DrawCallCount(), 2);

    // The rebuild count is taken before the drag, so scrolling itself may not rebuild the panel.
    // Allocations are counted only after three seconds, when the list has come to rest, and ten
    // idle frames may add none.
    const int rebuilds = panel.RebuildCount();
    Drag({0, -150}, {0, -50});
    StepSeconds(3);
    const uint64_t allocations = AllocationCount();
    Step(10);
    EXPECT_EQ(AllocationCount(), allocations);
    EXPECT_EQ(panel.RebuildCount(), rebuilds);
}

TEST_F(Widgets, TextWrapsShrinksAndKnowsItsLinks) {
    Show(R"({"name": "label", "components": {"Label": {"fontSize": 20, "size": [100, 0], "pivot": "TopLeft"}}})");
    Label& label = At<Label>("label");
    // At size 20 a width of 100 holds five ideographs. In the second case the comma would begin a
    // line, so the character before it moves down with it. A line broken at a space keeps the
    // space, and colour codes vanish while a bracket that is no code, like [x], is printed.
    const std::pair<const char*, const char*> cases[] = {
        {"一二三四五六七", "一二三四五\n六七"},
        {"一二三四五，六", "一二三四\n五，六"},
        {"merge two cars", "merge \ntwo cars"},
        {"[ffad38]+5%[-] [x]", "+5% [x]"},
    };
    for (const auto& [text, printed] : cases) {
        label.SetText(text);
        EXPECT_EQ(label.PrintedText(), printed);
    }

    label.SetText("看[url=rules]规则[/url]");
    // The pivot is the top left corner and glyphs are 20 wide, so x = 30 is within the first
    // linked character and x = 10 within the plain one before it.
    EXPECT_EQ(label.LinkAt(At("label").ToWorld({30, -10, 0})), "rules");
    EXPECT_EQ(label.LinkAt(At("label").ToWorld({10, -10, 0})), "");

    label.SetOverflow(Label::Overflow::Shrink);
    // Eight ideographs in a width of 100 leave 12.5 for each, and the size is rounded down to 12.
    label.SetText("一二三四五六七八");
    EXPECT_EQ(label.PrintedFontSize(), 12);
}

// The glyph texture is the font's, one for the process, and here it starts empty. Texts as the result page shows them
// stay up in the top half, while in the bottom half a later panel shows ever new large text, more than the first
// texture holds: the texture grows during the layout, then starts afresh again and again.
TEST_F(Widgets, EveryTextDrawsItsOwnGlyphsWhileTheGlyphTextureFills) {
    config.screenWidth = 1536, config.screenHeight = 2048;
    Restart();
    // The filler is 630 high around -350, from -35 down to -665, so it stays out of the half that
    // TopHalf compares.
    Show(R"({"name": "ribbon", "position": [0, 500], "components": {"Label": {"text": "第 1 关", "fontSize": 56,
                "outline": 4, "shadow": [0, 2], "effectColor": "#1F2A44"}}},
            {"name": "verdict", "position": [0, 330], "components": {"Label": {"text": "成功", "fontSize": 110,
                "outline": 6, "color": "#FFD23F", "effectColor": "#1F2A44"}}},
            {"name": "gold", "position": [0, 170], "components": {"Label": {"text": "金币x164", "fontSize": 44}}},
            {"name": "filler", "position": [0, -350], "components": {"Panel": {"depth": 1},
                "Label": {"fontSize": 120, "outline": 4, "effectColor": "#FF9F2E", "size": [980, 630], "overflow": "Clamp"}}})");
    Font& font = Font::Default();
    ASSERT_EQ(font.GlyphTexture()->Height(), 1024);
    const Bytes texts = TopHalf();

    char32_t character = U'丁';
    // `character` only moves forward, so a block never asks for a glyph that an earlier one has
    // drawn, and each call adds 32 to the texture.
    const auto nextBlock = [&] {
        std::string block;
        for (int i = 0; i < 32; ++i) utf8::Append(block, character++);
        At<Label>("filler").SetText(block);
        Step();
    };
    nextBlock();
    EXPECT_EQ(font.GlyphTexture()->Height(), 2048);
    EXPECT_EQ(Differing(TopHalf(), texts), 0) << "as the texture grew";

    for (uint32_t version = font.Version(), emptied = 0; emptied < 3; ++emptied) {
        // The version changes when the texture starts afresh. The limit of ten blocks makes the
        // test fail rather than run on if that never happens.
        for (int blocks = 0; font.Version() == version; ++blocks) {
            ASSERT_LT(blocks, 10);
            nextBlock();
        }
        version = font.Version();
        EXPECT_EQ(Differing(TopHalf(), texts), 0) << "as the texture started afresh";
    }

    // Filled from outside between frames, the texture holds only what shows, each glyph laid out anew. The last frame
    // started afresh, which a texture does once a frame at most: the next does not.
    Step();
    const Image before = Graphics::Capture();
    // These glyphs belong to no label, so the labels have to notice the new version by themselves
    // in the next step. The whole picture is compared, since the filler must be laid out again
    // too.
    for (const uint32_t version = font.Version(); font.Version() == version;) font.GetGlyph(character++, 400);
    Step();
    EXPECT_EQ(Differing(Graphics::Capture().pixels, before.pixels), 0) << "the large text too";
}

// On a screen larger than the design, glyphs are drawn larger than the font size; a label draws ahead the glyphs it
// then shows, outlined and plain, and showing its text draws nothing more into the texture.
TEST_F(Widgets, ALabelDrawsAheadTheGlyphsItThenShows) {
    config.screenWidth = 1080, config.screenHeight = 2400;
    Restart();
    Show(R"({"name": "bytes", "components": {"Label": {"fontSize": 30, "outline": 3, "shadow": [0, 2],
                "effectColor": "#1F2A44"}}},
            {"name": "name", "position": [0, -100], "components": {"Label": {"fontSize": 22}}})");
    const auto glyphs = [] {
        Bytes pixels;
        // Copies the first level's pixels out, so that two states of the texture can be compared
        // later.
        Font::Default().GlyphTexture()->WithPixels([&](std::span<const Image> levels) { pixels = levels[0].pixels; });
        return pixels;
    };
    const Bytes before = glyphs();
    At<Label>("bytes").PrepareGlyphs("甲乙：0123456789.M/");
    At<Label>("name").PrepareGlyphs("甲乙");
    const Bytes prepared = glyphs();
    // Without this the equality below would also hold if PrepareGlyphs had drawn nothing at all.
    ASSERT_NE(prepared, before);
    const Image blank = Graphics::Capture();

    At<Label>("bytes").SetText("乙甲：12.5M/64M");
    // Order does not matter, and the space was not prepared but leaves no ink, so the texture
    // stays the same to the byte.
    At<Label>("name").SetText("乙 甲");
    Step();
    EXPECT_GT(Differing(Graphics::Capture().pixels, blank.pixels), 0) << "the texts show";
    EXPECT_EQ(glyphs(), prepared) << "with no glyph drawn for them";

    At<Label>("name").SetText("乙丙");
    Step();
    EXPECT_NE(glyphs(), prepared) << "one that was not drawn ahead is drawn as it shows";
}

// Text that is switched off or faded out as the glyph texture grows lets go of the smaller one, and shows as before.
TEST_F(Widgets, TextThatDoesNotShowLetsGoOfAGlyphTextureThatHasGrown) {
    config.screenWidth = 1536, config.screenHeight = 2048;
    Restart();
    Show(R"({"name": "off", "position": [0, 500], "components": {"Label": {"text": "第 1 关", "fontSize": 56,
                "outline": 4, "effectColor": "#1F2A44"}}},
            {"name": "faded", "position": [0, 330], "components": {"Label": {"text": "成功", "fontSize": 110}}},
            {"name": "filler", "position": [0, -350], "components": {"Panel": {"depth": 1},
                "Label": {"fontSize": 120, "size": [980, 630], "overflow": "Clamp"}}})");
    Font& font = Font::Default();
    ASSERT_EQ(font.GlyphTexture()->Height(), 1024);
    const Bytes shown = TopHalf();

    At("off").SetActive(false);
    At<Label>("faded").SetAlpha(0);
    Step();
    // A weak pointer, as a shared one would itself keep the texture alive. Once the font has moved
    // to the larger texture, only a label still holding the old one could stop it from expiring.
    const std::weak_ptr<Texture> first = font.GlyphTexture();
    char32_t character = U'丁';
    while (font.GlyphTexture()->Height() == 1024) {
        std::string block;
        for (int i = 0; i < 32; ++i) utf8::Append(block, character++);
        At<Label>("filler").SetText(block);
        Step();
    }
    Step();
    EXPECT_TRUE(first.expired());

    At("off").SetActive(true);
    At<Label>("faded").SetAlpha(1);
    Step();
    EXPECT_EQ(TopHalf(), shown);
}

// So many lines of so many ideographs, each new, from `first` on.
std::string Ideographs(char32_t first, int lines, int perLine) {
    // Codes run on from line to line, so a shorter text with the same start and line length is the
    // beginning of a longer one. The test below relies on this to compare five lines with twelve.
    std::string text;
    for (int line = 0; line < lines; ++line) {
        if (line > 0) text += '\n';
        for (int i = 0; i < perLine; ++i) utf8::Append(text, first++);
    }
    return text;
}

// Twelve lines of five glyphs this large need half as many rows again as the largest glyph texture has. It starts
// afresh once, in the frame that the text comes, and the text draws what fits: all that shows, the first five lines.
TEST_F(Widgets, TextThatCannotFitTheGlyphTextureDrawsWhatFitsWithoutStartingAfreshEveryFrame) {
    config.screenWidth = 1536, config.screenHeight = 2048;
    Restart();
    Show(R"({"name": "gold", "position": [0, 600], "components": {"Label": {"text": "金币x164", "fontSize": 44}}},
            {"name": "big", "position": [0, 560], "components": {"Label": {"fontSize": 200, "pivot": "Top"}}})");
    Font& font = Font::Default();
    ASSERT_EQ(font.GlyphTexture()->Height(), 1024);
    At<Label>("big").SetText(Ideographs(U'丁', 5, 5));
    Step();
    const Image fits = Graphics::Capture();

    // Its first 25 glyphs are those already captured in `fits`, so the picture must not change
    // even though the other 35 are asked for.
    At<Label>("big").SetText(Ideographs(U'丁', 12, 5));
    const uint32_t version = font.Version();
    Step();
    EXPECT_EQ(font.Version(), version + 1) << "started afresh once";
    EXPECT_EQ(font.GlyphTexture()->Height(), 2048);
    const Image drawn = Graphics::Capture();
    EXPECT_EQ(Differing(drawn.pixels, fits.pixels), 0);

    Step(3);
    EXPECT_EQ(font.Version(), version + 1) << "and not again";
    EXPECT_EQ(Differing(Graphics::Capture().pixels, drawn.pixels), 0);
}

// The development tools take their glyphs as the frame is drawn, after the widgets have laid out their text. When the
// tools start the glyph texture afresh, that text shows as before, however often the frame is drawn again.
TEST_F(Widgets, TextLaidOutBeforeTheToolsStartTheGlyphTextureAfreshStillShows) {
    config.screenWidth = 1536, config.screenHeight = 2048;
    Restart();
    Show(R"({"name": "verdict", "position": [0, 330], "components": {"Label": {"text": "成功", "fontSize": 110,
                "outline": 6, "color": "#FFD23F", "effectColor": "#1F2A44"}}})");
    const Bytes shown = TopHalf();
    // Four lines of new glyphs in every frame, over the lower half of the screen.
    struct Console : Component {
        // Runs while the frame is drawn, and a capture draws the frame too. Glyphs can therefore
        // be taken between the step and the picture, after the label has been laid out.
        void OnGui() override {
            Gui::ScrollList({{0, 1024}, {1536, 2048}}, {}, {Ideographs(first, 4, 7)}, 200, kWhite);
        }
        char32_t first = U'丁';
    };
    Console& console = Node::Create("console").Add<Console>();

    Font& font = Font::Default();
    for (int frame = 0;; ++frame, console.first += 28) {
        ASSERT_LT(frame, 10) << "never started afresh while the frame was drawn";
        Step();
        const uint32_t version = font.Version();
        const int rows = font.GlyphTexture()->Height();
        EXPECT_EQ(Differing(TopHalf(), shown), 0) << "frame " << frame;
        // The version is read after the step and again after the capture, so a change means that
        // drawing caused it. The height must be the same as well, which tells a fresh start from
        // growth. `first` stays put after the break, so the checks below draw the same lines
        // again.
        if (font.Version() != version && rows == font.GlyphTexture()->Height()) break;
    }
    EXPECT_EQ(Differing(TopHalf(), shown), 0) << "drawn again";
    Step();
    EXPECT_EQ(Differing(TopHalf(), shown), 0) << "laid out anew";
}

TEST_F(Widgets, OneToggleOfAGroupIsOn) {
    const std::string toggle = R"("components": {"Widget": {"size": [100, 100]}, "BoxCollider": {},
        "Toggle": {"group": 1, "activeSprite": "mark"}}, "children": [{"name": "mark", "components": {"Widget": {}}}])";
    Show(R"({"name": "row", "components": {"Grid": {}}, "children": [)" + Repeat(2, toggle) + "]}");
    Toggle &first = At<Toggle>("row/0"), &second = At<Toggle>("row/1");
    Tap({0, 0});
    Tap({200, 0});
    // Tapping the toggle that is already on must not leave the group with none on. The wait gives
    // the marks time to fade.
    Tap({200, 0});
    StepSeconds(0.2);
    EXPECT_TRUE(!first.Value() && second.Value());
    EXPECT_EQ(At<Widget>("row/0/mark").Alpha(), 0);

    // Here the mark has to be gone at once, with no step for a fade.
    second.SetsetValueReset(false);
    EXPECT_EQ(At<Widget>("row/1/mark").Alpha(), 0);
}

TEST_F(Widgets, ASliderFollowsTheFingerWithinItsBounds) {
    Show(R"({"name": "slider", "components": {"Picture": {"size": [400, 40]}, "BoxCollider": {},
        "Slider": {"foreground": ".", "IsHaveMinAndMaxValue": true, "MinValue": 0.8, "MaxValue": 0.2}}})");
    // The slider runs from -200 to 200, so x = 100 is 300 / 400 = 0.75. At x = 300 the finger is
    // past the end and the value stops at 0.8, the larger of the two bounds, although it is given
    // as MinValue.
    Drag({0, 0}, {100, 0});
    EXPECT_NEAR(At<Slider>("slider").Value(), 0.75, 1e-3);
    Drag({0, 0}, {300, 0});
    EXPECT_FLOAT_EQ(At<Slider>("slider").Value(), 0.8f);
}

TEST_F(Widgets, ATextFieldEditsAtItsCaretAndShowsWhatIsBeingComposed) {
    Show(R"({"name": "field", "components": {"Label": {"size": [400, 60]}, "BoxCollider": {},
        "TextField": {"label": ".", "characterLimit": 4}}})");
    Tap({0, 0});
    Input::PostText("赛车");
    // Puts the caret between the two characters, where the composed text has to show without being
    // entered yet.
    Input::PostKey(Key::Left);
    Input::PostComposition("da");
    Step(2);
    EXPECT_EQ(At<Label>("field").Text(), "赛da车");

    // The limit of four leaves room for two of the three characters. Backspace takes the one
    // before the caret, not the last of the text, and after Return the field takes no more input.
    Input::PostText("大大大");
    Input::PostKey(Key::Backspace);
    Input::PostKey(Key::Return);
    Input::PostText("late");
    Step(3);
    EXPECT_EQ(At<TextField>("field").Value(), "赛大车");
}

TEST_F(Widgets, APopupListPicksTheRowTapped) {
    Show(R"({"name": "list", "components": {"Label": {"size": [200, 80]}, "BoxCollider": {},
        "PopupList": {"label": ".", "items": ["one", "two"]}}})");
    Tap({0, 0});
    // Two label heights of 80 below the label's centre is the second row.
    Tap({0, -160});
    EXPECT_EQ(At<Label>("list").Text(), "two");
    EXPECT_FALSE(At<PopupList>("list").IsOpen());
}

TEST_F(Widgets, ADraggedItemMovesIntoAContainerOrGoesHome) {
    Show(R"({"name": "box", "position": [200, 0],
             "components": {"Widget": {"size": [100, 100]}, "BoxCollider": {}, "DragDropContainer": {}}},
            {"name": "item", "components": {"Widget": {"size": [100, 100]}, "BoxCollider": {}, "DragDropItem": {}}})");
    Drag({0, 0}, {0, 300});
    EXPECT_THAT(Place("item"), IsAt(0, 0));
    Drag({0, 0}, {200, 0});
    EXPECT_THAT(Place("box/item"), IsAt(200, 0));
}

TEST_F(Widgets, AnchorsFollowATallerScreenAndTablesTheirWidgets) {
    config.screenWidth = 1080, config.screenHeight = 2340;
    Restart();
    Show(R"({"name": "bar", "components": {"Widget": {"size": [10, 100]},
                "Anchor": {"left": [0, 20], "right": [1, -20], "top": [1, 0]}}},
            {"name": "table", "components": {"Table": {"columns": 2, "padding": [5, 0]}}, "children": [)" +
         Repeat(3, kButton) + "]}");
    // A width of 710 between margins of 20 means a design 750 wide, so the scale is 1080 / 750 =
    // 1.44 and the height 2340 / 1.44 = 1625. The top edge is at 812.5 and the centre of a bar 100
    // high at 762.5.
    EXPECT_THAT(Place("bar"), IsAt(0, 762.5));
    EXPECT_EQ(At<Widget>("bar").Width(), 710);
    // With 5 of padding on either side a column is 110 wide, which centres the columns at 55 and
    // 165. Rows have no padding and are 100 apart.
    EXPECT_THAT(Place("table/1"), IsAt(165, -50));
    EXPECT_THAT(Place("table/2"), IsAt(55, -150));
}

TEST_F(Widgets, TweenersPlayOnceLoopAndBounce) {
    const std::pair<std::string, float> cases[] = {{"Once", 100}, {"Loop", 25}, {"PingPong", 75}};
    for (const auto& [style, expected] : cases) {
        Node& node =
            Make(R"({"components": {"PositionTweener": {"to": [100, 0], "delay": 0.5, "style": ")" + style + "\"}}}");
        int finishes = 0;
        node.Get<Tweener>()->onFinished += [&] { ++finishes; };
        // Less the delay, 1.25 seconds have been played: one whole pass and a quarter. Once stays
        // at 100, Loop is at 25 of its second pass, and PingPong is on its way back at 75. Only
        // Once ever finishes.
        StepSeconds(1.75);
        EXPECT_NEAR(node.LocalPosition().x, expected, 0.1) << style;
        EXPECT_EQ(finishes, style == "Once");
    }
}

}  // namespace
}  // namespace test
