/*
 * Runs a real UI manager over packed test pages and checks the order of page callbacks, panel
 * depths, the gray mask and the UI lock. The fixture packs the content when constructed, and a
 * test must call Start() before it opens pages. Page callbacks append to one shared string, which
 * tests read and empty through Told(), so an expectation covers what happened since the last
 * reading. Loads and animations advance by stepped frames or seconds, so the steps between calls
 * are part of what is tested.
 */
#include <fmt/format.h>

#include <filesystem>

#include "base/files.h"
#include "base/json.h"
#include "core/delay_to_invoke.h"
#include "engine/render/graphics.h"
#include "pack/packer.h"
#include "resources/asset_bundle_manager.h"
#include "resources/resource_manager.h"
#include "support/widget_test.h"
#include "ui/animators.h"
#include "ui/base_ctrl.h"
#include "ui/page_behaviour.h"
#include "widgets/label.h"
#include "widgets/pointer.h"

namespace test {
namespace {

using namespace game;
using Mode = UIFormShowMode;
using Lucency = UIFormLucenyType;
using testing::ElementsAre;

std::string story;

// Binds no widgets, so one controller class can serve prefabs of any shape.
struct NoView {
    void Bind(AutoFindWidget&) {}
};

struct StoryCtrl : PageCtrl<NoView> {
    // The node's name tells the pages apart, as all share this class. The trailing space belongs
    // to the entry, so expected texts end in one: "A.pre A.show ".
    void Tell(const char* step) const { story += fmt::format("{}.{} ", mTrans->Name(), step); }
    void OpenUI() override {}
    void OnPreShow() override { Tell("pre"); }
    void OnShow() override { Tell("show"); }
    void PageOnFocus() override { Tell("focus"); }
    void PageOnLoseFocus() override { Tell("blur"); }
    void Close() override { Tell("close"); }
    void Destroy() override { Tell("destroy"); }
    void OnClick(Node&) override { CloseUI(); }
};

// The game's own page manager, kit and common template, with the pages of tests/ui/content.
struct Pages : WidgetTest {
    Pages() {
        namespace fs = std::filesystem;
        for (const char* folder : {"atlases/kit", "pieces", "style", "textures", "templates/UI/Common"}) {
            // fs::copy creates the last folder of its target but not the parents, which
            // templates/UI/Common needs.
            files::MakeFolders(home / "content/" + folder);
            fs::copy(SourcePath("content/") + folder, home / "content/" + folder, fs::copy_options::recursive);
        }
        // Merges into the folders copied above. Without an overwrite option fs::copy throws on an
        // existing file, so a test file must not share its path with a kit file.
        fs::copy(SourcePath("tests/ui/content"), home / "content", fs::copy_options::recursive);
        config.packageFolder = home / "package";
        pack::Pack({.content = home / "content", .out = config.packageFolder});
    }

    // The engine goes first, while the controller manager is still in place.
    ~Pages() override { engine.reset(), PageCtrlManager::SetInstance(nullptr); }

    // Separate from the constructor so that a test can choose the screen size, which must be set
    // before Restart(), and can start again at another size.
    void Start(int width = 750, int height = 1334) {
        config.screenWidth = width, config.screenHeight = height;
        Restart();
        const auto scene = JsonValue::Parse(files::ReadText(SourcePath("content/scenes/login.json")));
        // Takes the last root of the scene, so a root appended to login.json would change what is
        // instantiated here.
        root = Template::Decode(scene["roots"].AsArray().back())->Instantiate();
        ui = Common::uiManager = UIManager::Instance;
        Common::res = ResourceManager::Instance();
        Common::abManager = Common::res->GetNode().Add<AssetBundleManager>();
        Common::act = DelayToInvoke::Get(Common::res->GetNode(), false);
        for (const char* name : {"A", "B", "C", "D", "E", "Pop", "Fade", "Gallery"})
            PageCtrlManager::Instance().Register<StoryCtrl>(name);
        ui->LoadCommonPrefabRes({});
        Step(10);
    }

    // Ten steps cover loading but not a page's animation; tests of animated pages add
    // StepSeconds().
    void Open(const std::string& name, Mode mode, Lucency lucency = Lucency::Pentrate,
              UIFormShowType showType = UIFormShowType::AutoShow) {
        ui->OpenUI("Test/" + name, UIFormType::PopUp, mode, lucency, showType);
        Step(10);
    }

    static std::string Told() { return std::exchange(story, ""); }
    static BasePageCtrl& Ctrl(const char* name) { return *PageCtrlManager::Instance().GetPageCtrl(name); }
    int Depth(const std::string& name) const { return At<Panel>("PopUp/" + name).Depth(); }
    bool Masked() const { return At("PopUp/grayDialog").IsActive(); }

    Ref<UIManager> ui;
};

TEST_F(Pages, PopupsStackWithTheirDepthsMaskAndFocus) {
    Start();
    Open("A", Mode::Normal);
    Open("B", Mode::ReverseChange, Lucency::ImPenetrable);
    Open("C", Mode::ReverseChange, Lucency::Lucency);
    EXPECT_EQ(Told(), "A.pre A.show A.blur B.pre B.show B.blur C.pre C.show ");
    // Popups lie 105 apart: 100, 205, 310. The mask sits one below the page it serves, here 310 -
    // 1 = 309, and drops to 204 under B once C closes.
    EXPECT_THAT((std::array{Depth("A"), Depth("B"), Depth("C"), Depth("grayDialog")}), ElementsAre(100, 205, 310, 309));
    EXPECT_FLOAT_EQ(At<Panel>("PopUp/grayDialog").Alpha(), 0.01f);

    Tap({0, 0});
    EXPECT_EQ(Told(), "B.focus C.close ");
    EXPECT_EQ(Depth("grayDialog"), 204);
    Open("C", Mode::ReverseChange);
    EXPECT_EQ(Depth("C"), 310);

    Told();
    Open("A", Mode::Normal);
    // Opening a page that is already open closes those above it from the top down, without a new
    // pre or show for A. The page beneath gets its focus before the upper one reports its close.
    EXPECT_EQ(Told(), "B.focus C.close A.focus B.close ");
    EXPECT_FALSE(Masked());
    EXPECT_EQ(ui->UILockCount, 0);
}

TEST_F(Pages, HideOtherHidesUntilItClosesAndDestoryOtherClosesForGood) {
    Start();
    Open("A", Mode::Normal);
    Open("B", Mode::ReverseChange);
    Told();
    Open("C", Mode::HideOther);
    EXPECT_FALSE(At("PopUp/A").IsActive() || At("PopUp/B").IsActive());
    ui->CloseUI();
    EXPECT_TRUE(At("PopUp/A").IsActive() && At("PopUp/B").IsActive());
    // Unlike ReverseChange, the new page's pre comes before the blur, and on closing the focus
    // comes after the close. A gets neither, since it had lost focus to B already.
    EXPECT_EQ(Told(), "C.pre B.blur C.show C.close B.focus ");

    Open("D", Mode::DestoryOther);
    // The others close between D's pre and show, and D then takes the lowest depth as if it were
    // first.
    EXPECT_EQ(Told(), "D.pre A.close B.close D.show ");
    EXPECT_THAT(ui->OpenViews(), ElementsAre("D"));
    EXPECT_EQ(Depth("D"), 100);
}

TEST_F(Pages, APageClosesItselfOnceEvenWhenAnotherOpensDuringItsAnimation) {
    Start();
    Open("A", Mode::Normal);
    Open("B", Mode::ReverseChange);
    ui->CloseUI();
    Open("Pop", Mode::ReverseChange, Lucency::ImPenetrable);
    EXPECT_GT(ui->UILockCount, 0);
    StepSeconds(0.3);

    Ctrl("Pop").CloseUI();
    // A repeated call during the leave animation must not close A beneath.
    Ctrl("Pop").CloseUI();
    Open("B", Mode::ReverseChange, Lucency::ImPenetrable);
    StepSeconds(0.3);
    // Pop has gone by now, so this must not fall through to B, which opened meanwhile and owns the
    // mask.
    Ctrl("Pop").CloseUI();
    StepSeconds(0.3);
    EXPECT_THAT(ui->OpenViews(), ElementsAre("A", "B"));
    EXPECT_EQ(Depth("grayDialog"), Depth("B") - 1);

    Tap({0, 0});
    EXPECT_THAT(ui->OpenViews(), ElementsAre("A"));
    EXPECT_FALSE(Masked());
}

TEST_F(Pages, APageOnItsWayOutTakesNoTapsAndCanBeOpenedAnew) {
    Start();
    Open("Pop", Mode::ReverseChange, Lucency::ImPenetrable);
    StepSeconds(0.3);
    Told();
    Ctrl("Pop").CloseUI();
    Step(2);
    EXPECT_FALSE(Pointer::Pick(Pixel({0, 0})));

    Open("Pop", Mode::ReverseChange, Lucency::ImPenetrable);
    StepSeconds(0.3);
    // One close and one new opening: the end of the interrupted leave must not take down the
    // reopened page or its mask.
    EXPECT_EQ(Told(), "Pop.close Pop.pre Pop.show ");
    EXPECT_TRUE(Masked());
    Tap({0, 0});
    StepSeconds(0.3);
    EXPECT_THAT(ui->OpenViews(), ElementsAre());
    EXPECT_EQ(ui->UILockCount, 0);
}

TEST_F(Pages, ALeaveAnimationKeepsTheMaskAndTheLockUntilItEnds) {
    Start();
    Open("Fade", Mode::ReverseChange, Lucency::ImPenetrable);
    Tap({0, 0});
    StepSeconds(0.25);
    // The tolerance allows for frame timing. The next wait brings the total to 0.55 s, past the
    // end of the fade.
    EXPECT_NEAR(At<Panel>("PopUp/Fade").Alpha(), 0.5, 0.1);
    EXPECT_TRUE(Masked());
    EXPECT_EQ(ui->UILockCount, 200'000'000);

    StepSeconds(0.3);
    EXPECT_FALSE(Masked() || At("PopUp/Fade").IsActive());
    EXPECT_EQ(ui->UILockCount, 0);
    Open("Fade", Mode::ReverseChange);
    // The fade ran on this same panel, so reopening has to restore its alpha.
    EXPECT_EQ(At<Panel>("PopUp/Fade").Alpha(), 1);
}

TEST_F(Pages, AWaitingPageHoldsTheLockUntilItShowsOrIsGivenUp) {
    Start();
    Open("A", Mode::Normal);
    Open("B", Mode::ReverseChange, Lucency::ImPenetrable, UIFormShowType::LuaNotiShow);
    ui->closeProcess();
    Tap({0, 0});
    // Neither closeProcess() nor a tap gives up a page that still waits for its notice.
    EXPECT_THAT(ui->OpenViews(), ElementsAre("A", "B"));
    ui->CloseWaitingPages();
    EXPECT_THAT(ui->OpenViews(), ElementsAre("A"));
    EXPECT_EQ(ui->UILockCount, 0);

    Told();
    Open("B", Mode::ReverseChange, Lucency::ImPenetrable, UIFormShowType::LuaNotiShow);
    BaseCtrl::SelfNotiPageShow(At("PopUp/B"));
    BaseCtrl::SelfNotiPageShow(At("PopUp/B"));
    // A second notice repeats show alone; depth and lock stay as after the first.
    EXPECT_EQ(Told(), "A.blur B.pre B.show B.show ");
    EXPECT_EQ(Depth("B"), 205);
    EXPECT_EQ(ui->UILockCount, 0);
}

TEST_F(Pages, TheCacheKeepsTheThreeClosedLastAndNothingOfAFailedLoad) {
    Start();
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        Open(name, Mode::Normal);
        ui->CloseUI();
    }
    Open("Missing", Mode::Normal);
    // More than three may stay cached for a while, and the failed load leaves no entry.
    EXPECT_THAT(ui->CachedViews(), ElementsAre("A", "B", "C", "D", "E"));

    StepSeconds(5.1);
    Open("A", Mode::Normal);
    Told();
    ui->CloseUI();
    // Opening A takes it out of the cache and closing puts it last: B, C, D, E, A. Trimming to
    // three happens on this close and destroys the oldest two, B and C.
    EXPECT_EQ(Told(), "A.close B.destroy C.destroy ");
    Open("B", Mode::Normal);
    EXPECT_EQ(Told(), "B.pre B.show ");
}

TEST_F(Pages, FixedLoadingAndLayerHiddenPagesKeepToTheirOwnRules) {
    Start();
    ui->OpenUI("Test/A", UIFormType::Fixed, Mode::Normal, Lucency::Pentrate, UIFormShowType::WaitFrameAutoShow);
    ui->OpenUI("Test/B", UIFormType::Normal, Mode::Normal, Lucency::Pentrate, {}, UI3dCameraShowType::NoSeeLayer);
    Step(12);
    EXPECT_EQ(At<Panel>("Fixed/A").Depth(), 0);
    Ctrl("A").CloseUI();
    EXPECT_FALSE(At("Fixed/A").IsActive());

    Open("C", Mode::HideOther);
    // HideOther leaves this page active; its nodes, children included, sit on another layer until
    // C closes.
    EXPECT_TRUE(At("Normal/B").IsActive());
    EXPECT_EQ(At("Normal/B/inner").Layer(), Common::NoSeeLayer());
    ui->CloseUI();
    EXPECT_EQ(At("Normal/B/inner").Layer(), Layers::kUI);

    ui->ShowLoadingPageView("Test/D");
    Step(10);
    EXPECT_TRUE(At("Sys/D").IsActive());
    ui->CloseLoadingPageView();
    EXPECT_FALSE(At("Sys/D").IsActive());
    EXPECT_EQ(ui->UILockCount, 0);
}

TEST_F(Pages, ASecondToastReplacesTheFirstAndGoesByItself) {
    Start();
    ui->showToast("one");
    ui->showToast("two");
    // Checked without a step between, so the first toast must be gone at once.
    EXPECT_EQ(At("Sys").ChildCount(), 1);
    EXPECT_EQ(ui->ToastText(), "two");
    StepSeconds(2.5);
    EXPECT_EQ(ui->ToastText(), "");
}

TEST_F(Pages, ASpriteAnimationRunsThroughItsFramesInOrderOfName) {
    Start();
    Open("Gallery", Mode::Normal);
    Node& node = At("PopUp/Gallery").GetInChildren<Sprite>()->GetNode();
    PlayAnimation& animation = node.Add<PlayAnimation>();
    animation.mPrefix = "arrow_";
    animation.ReSet();
    // Shifts the 0.2 s samples away from the moments when the frame changes.
    StepSeconds(0.1);
    std::string frames;
    // substr(6) cuts the "arrow_" prefix. Four frames are sampled five times, so the last shows
    // the wrap back to "down".
    for (int step = 0; step < 5; ++step) StepSeconds(0.2), frames += node.Get<Sprite>()->SpriteName().substr(6) + " ";
    EXPECT_EQ(frames, "down left right up down ");
}

// Set QUELLRUN_SHOTS to a folder to keep the pictures.
TEST_F(Pages, TheGalleryOfTheKitIsDrawnAtAnyScreenSize) {
    for (const auto& [width, height] : {std::pair(750, 1334), std::pair(1080, 2340)}) {
        Start(width, height);
        Open("Gallery", Mode::ReverseChange, Lucency::ImPenetrable);
        ui->showToast("获得金币 128.5K");
        StepSeconds(1);
        const Image picture = Graphics::Capture();
        if (const char* folder = std::getenv("QUELLRUN_SHOTS")) {
            files::Replace(fmt::format("{}/gallery_{}.png", folder, width), picture.EncodePng());
        }

        const Vec2 onConfirm = Pixel(Place("PopUp/Gallery/btn_ok") + Vec2(-100, 0));
        // Pixel() counts y from the bottom and the image counts rows from the top: y = 200 of 1334
        // is row 1134.
        const uint8_t* green = picture.At(static_cast<int>(onConfirm.x), height - static_cast<int>(onConfirm.y));
        // Bounds instead of an exact colour leave room for shading on the button.
        EXPECT_TRUE(green[1] > 170 && green[0] < 130 && green[2] < 150);
        // A ceiling on draw calls, so a kit change that splits batches fails here.
        EXPECT_LE(Graphics::DrawCalls(), 14);
    }
}

}  // namespace
}  // namespace test
