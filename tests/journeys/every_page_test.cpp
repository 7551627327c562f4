// Opens all 25 pages at four screen shapes. Set QUELLRUN_SHOTS to a folder to keep a picture of each.

#include <cstdlib>
#include <filesystem>

#include "data/app_data.h"
#include "data/data_manager.h"
#include "engine/screen.h"
#include "journeys/city.h"
#include "login/net_failed_ctrl.h"
#include "net/messages/task/task.h"
#include "pilot/journey.h"
#include "support/process.h"
#include "widgets/scroll_view.h"

namespace test {
namespace {

using namespace game;

// The order counts: it is compared one by one with the registered pages. A new page needs its
// place here and a visit in the test below.
const std::vector<std::string> kViews{
    "LoginView",       "LoadingView", "MainCityView",          "ShopView",         "OffLineView",  "SignInView",
    "SelectCarView",   "FightView",   "GameOverView",          "CarShowView",      "InitView",     "FreeGoldView",
    "FreeUpLevelView", "TaskView",    "TurnTableView",         "TurnTableProView", "AddSpeedView", "GMView",
    "NetFailedView",   "TaskProView", "TurnTableMultipleView", "GuideView",        "ReviveView",   "AutoMergeView",
    "EffectTaskView"};

struct EveryPage : Journey, testing::WithParamInterface<std::pair<int, int>> {
    // Nothing that is read or touched may be cut off by the screen, and no text may be tiny.
    void Inspect(const std::string& view) {
        ASSERT_TRUE(pilot->IsOpen(view)) << view;
        // Two units of slack on each side keep rounding at the edge from counting as cut off.
        const Rect screen{Vec2(-2), Screen::Size() + 2.0f};
        const auto banner = pilot->TryFind("banner_second/ground");
        int sighted = 0;
        for (const Sighting& seen : pilot->Nodes()) {
            // The slashes keep TaskView from also matching the nodes of EffectTaskView.
            if (seen.path.find("/" + view + "/") == std::string::npos) continue;
            ++sighted;
            // A label with text is always checked, and anything else only if it takes touches, so
            // decoration may reach over the edge.
            if (const Label* label = seen.node->Get<Label>(); label && !label->Text().empty()) {
                EXPECT_GE(label->PrintedFontSize(), 22) << seen.path;
            } else if (!seen.takesTouches) {
                continue;
            }
            const Rect rect = Rect::Around(seen.Center(), {seen.w, seen.h});
            // Text must lie wholly on the screen, but for a touch target it is enough that its
            // centre does.
            const bool reachable = seen.text ? rect.Intersection(screen) == rect : screen.Contains(seen.Center());
            EXPECT_TRUE(reachable) << seen.path;
            // A touch target of half the screen's height or more counts as a backdrop, which may
            // reach under the banner.
            const bool isButton = seen.takesTouches && seen.h < Screen::Size().y / 2;
            EXPECT_FALSE(banner && isButton && rect.min.y < banner->h) << seen.path << " lies under the banner";
        }
        // Without this, a page whose nodes are not found would pass with nothing checked.
        EXPECT_GT(sighted, 0) << view;
        inspected.push_back(view);
        if (const char* folder = std::getenv("QUELLRUN_SHOTS"))
            pilot->Shot(fmt::format("{}/{}x{}_{}.png", folder, options.width, options.height, view));
    }

    void Await(const std::string& view, int frames) {
        // The result can be ignored, since Inspect fails when the page is not open.
        pilot->StepUntil([&] { return pilot->IsOpen(view); });
        pilot->Step(frames);
        Inspect(view);
    }

    // A page that opens only by chance is asked until it does.
    void Visit(const std::string& view, const std::any& argument = {}) {
        // At most 50 tries of 15 frames each. A page that stays shut is then reported through
        // Await.
        for (int tries = 0; tries < 50 && !pilot->IsOpen(view); ++tries) {
            // The argument keeps the exact type the caller passed, so that must be the type the
            // page expects. An empty one selects the call without an argument.
            argument.has_value() ? BaseCtrl::EnterPageView(view, argument) : BaseCtrl::EnterPageView(view);
            pilot->Step(15);
        }
        Await(view, 80);
        // Back to the city, so that each visit starts from the same place.
        Common::uiManager->QuickBackToPageUI("MainCity/Prefabs/MainCityView");
        pilot->Step(10);
    }

    // The game starts once to a process, and only the first start shows the start-up pages: each shape is played by
    // a process of its own. False in that process.
    static bool PlayedElsewhere() {
        constexpr const char* kAlone = "QUELLRUN_EVERY_PAGE_ALONE";
        // Set in the child process, which therefore goes on to play the test itself.
        if (std::getenv(kAlone)) return false;
        // Suite and test name carry the parameter, as in
        // Screens/EveryPage.OpensAndFitsTheScreen/0, so the child runs a single shape.
        const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
        // The child inherits the variable, so it must be set before the start. It is removed
        // afterwards, or the next shape would be played in this process.
        setenv(kAlone, "1", 1);
        Process alone({std::filesystem::read_symlink("/proc/self/exe"),
                       fmt::format("--gtest_filter={}.{}", test.test_suite_name(), test.name())});
        // Read to the end before waiting, as a child that fills the pipe would otherwise block and
        // never exit.
        const std::string output = alone.ReadAll();
        unsetenv(kAlone);
        EXPECT_EQ(alone.Wait(), 0) << output;
        return true;
    }

    std::vector<std::string> inspected;
};

INSTANTIATE_TEST_SUITE_P(Screens, EveryPage,
                         testing::Values(std::pair(750, 1334), std::pair(1080, 2340), std::pair(1080, 2400),
                                         std::pair(1536, 2048)));

TEST_P(EveryPage, OpensAndFitsTheScreen) {
    if (PlayedElsewhere()) return;
    // The size must be set before Launch, which starts the game with these options.
    std::tie(options.width, options.height) = GetParam();
    Launch().Services().PrepareNewRoles([](services::Role& role) {
        SkipIntroductions(role);
        SetBoard(role, 12, {12, 11, 9, 9, 8, 0, 7, 6, kTimedBox});
        role.gold = Money(86'400'000);
        role.offlineGold = Money(1'250'000);
        role.crystals = 360;
        role.clearedStage = 17;
    });
    // Slow replies keep the start-up pages open long enough to be inspected. The delay is lifted
    // once LoadingView has been seen.
    pilot->Services().DelayReplies(0.3);
    Await("InitView", 20);
    Await("LoginView", 2);
    Await("LoadingView", 40);
    pilot->Services().DelayReplies(0);
    Await("OffLineView", 100);
    pilot->Tap("OffLineView/btn_close");
    pilot->StepSeconds(3);
    Inspect("MainCityView");

    std::vector<std::string> registered;
    for (const auto& [view, _] : PageCtrlManager::Instance().ctrl_dics) registered.push_back(view);
    EXPECT_EQ(registered, kViews);

    // These pages open without an argument. The ones after them are given a row or an object to
    // show.
    for (const char* view : {"ShopView", "SignInView", "SelectCarView", "TaskView", "TurnTableView", "TurnTableProView",
                             "AddSpeedView", "GMView", "AutoMergeView", "EffectTaskView"}) {
        Visit(view);
    }
    DataManager& tables = DataManager::INSTANCE;
    Visit("CarShowView", tables.carContainer().list().at(12));
    Visit("FreeGoldView", AppData::GetCarIdByLevel(8));
    Visit("FreeUpLevelView", AppData::carInfoList->carInfoList.at(4));
    Visit("TurnTableMultipleView", tables.lucyturntableContainer().list().front());
    TaskInfo task;
    task.taskId = tables.questContainer().list().front().id;
    Visit("TaskProView", task);
    Visit("NetFailedView", NetFaildParm{});

    pilot->Tap("entergame");
    Await("FightView", 150);
    // Opened by hand during the race, and GameOverView is then awaited without another tap.
    BaseCtrl::EnterPageView("ReviveView", 0);
    Await("ReviveView", 40);
    Await("GameOverView", 80);
    pilot->Tap("GameOverView/btn_get");
    pilot->StepSeconds(3);

    // Turns the role back into a newcomer for the guide. This comes last, as the pages before it
    // were opened with an advanced role.
    AppData::SetRoleAttrCount(RoleAttrType::GuideComplete, 0);
    AppData::SetRoleAttrCount(RoleAttrType::TongGuanMaxLevel, 0);
    Visit("GuideView");
    // The order is free here but the number is not: a page left out or inspected twice fails the
    // test.
    EXPECT_THAT(inspected, testing::UnorderedElementsAreArray(kViews));
}

}  // namespace
}  // namespace test
