/*
 * Posts input and log messages, steps frames, and compares what the app saw with what the overlays
 * called back and the crash reporter recorded. Overlay callbacks append one letter each to a
 * string, so a test reads both which ran and in what order.
 */
#include "device/overlays.h"

#include <gmock/gmock.h>

#include "device/phone.h"
#include "device/reporting.h"
#include "engine/input.h"
#include "support/engine_test.h"

namespace platform {
namespace {

struct Overlays : test::EngineTest {
    // Whether the app saw the press.
    bool Tap(Vec2 point) {
        Input::PostMouseButton(Input::kLeftButton, true, point);
        Step();
        const bool seen = Input::MouseHeld(Input::kLeftButton) || !Input::Touches().empty();
        Input::PostMouseButton(Input::kLeftButton, false, point);
        Step(2);
        return seen;
    }

    Action Note(char mark) {
        return [this, mark] { events += mark; };
    }

    std::string events;
};

TEST_F(Overlays, AVideoTakesAllInputUntilItIsClosed) {
    // Begun before the video, so the touch is down when the overlay appears and must be reported
    // as canceled.
    Input::PostTouch(1, TouchPhase::Began, {10, 10});
    Step();
    ASSERT_TRUE(overlays::PlayVideo(AdNetwork::First, {Note('c'), Note('f'), Note('x')}));
    EXPECT_FALSE(overlays::PlayVideo(AdNetwork::Second, {}));
    Input::PostText("a");
    Step();
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::Text(), "");
    EXPECT_FALSE(Tap({375, 197}));

    StepSeconds(4.8);
    EXPECT_EQ(events, "");
    // The first callback comes between about 4.8 and 7.8 seconds into the video, with no press
    // needed.
    StepSeconds(3);
    EXPECT_EQ(events, "c");
    EXPECT_FALSE(Tap({650, 1266}));
    EXPECT_EQ(events, "cx");
    // The point that closed the video now reaches the app.
    EXPECT_TRUE(Tap({650, 1266}));
}

TEST_F(Overlays, ABannerTakesOnlyThePressesOnIt) {
    overlays::ShowBanner(AdNetwork::Second, {Note('c'), Note('x')});
    overlays::ShowNotice("title", "text");
    StepSeconds(0.5);
    EXPECT_TRUE(Tap({375, 82}));
    EXPECT_TRUE(Tap({375, 1260}));
    // The app saw the press at 82, so the banner's edge lies between 78 and 82.
    EXPECT_FALSE(Tap({375, 78}));
    EXPECT_FALSE(Tap({710, 40}));
    EXPECT_EQ(events, "cx");
}

using CrashReports = test::EngineTest;

TEST_F(CrashReports, AFaultThatRecursIsReportedOnce) {
    CrashReporter::Start("0123456789", {.reportFrom = CrashReporter::Severity::Error});
    CrashReporter::EnableExceptionHandler();
    for (int i = 0; i < 3; ++i) Log::Error("again");
    Log::Warning("harmless");
    const std::vector<JsonValue> reports = Phone::Recorded("crashes");
    // Three equal errors make one report, and the warning is below the level given to Start. The
    // other report counted here comes first.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1]["message"].AsString(), "again");
}

}  // namespace
}  // namespace platform
