// The programs as a user starts them: in a window, with bad options, killed, and with their services gone.

#include <csignal>

#include "base/clock.h"
#include "base/files.h"
#include "base/json.h"
#include "base/text.h"
#include "pilot/journey.h"
#include "support/process.h"

// Last, because of its macros.
#include <X11/Xlib.h>

namespace test {
namespace {

using services::LocalServices;
using services::Role;
using testing::HasSubstr;

std::string Program(const std::string& name) { return BuildPath("bin/" + name); }

// Runs a command to its end. The newline is trimmed off, so that a window's number can go straight
// into the next command.
std::string Output(std::vector<std::string> command) {
    return std::string(text::Trim(Process(std::move(command)).ReadAll()));
}

// What a window manager does when the close button is pressed.
void AskToClose(unsigned long window) {
    ::Display* display = XOpenDisplay(nullptr);
    XEvent event{};
    // Format 32 means that the payload is read as longs, the first of which names the protocol.
    // The program is only asked to close and has to end by itself.
    event.xclient = {
        .type = ClientMessage, .window = window, .message_type = XInternAtom(display, "WM_PROTOCOLS", 0), .format = 32};
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", 0));
    // With no event mask the event goes to the client that created the window. It may still be
    // buffered here; closing the display sends it off.
    XSendEvent(display, window, 0, NoEventMask, &event);
    XCloseDisplay(display);
}

// quellrun-pilot in a process of its own.
class RemotePilot : public Process {
public:
    // Pilots given the same home one after another carry on from what the last one left there,
    // which is what the test of the kills relies on.
    explicit RemotePilot(const std::string& home) : Process({Program("quellrun-pilot"), "--home", home}) {}

    // Each command is answered by one line of JSON. A bare WriteLine leaves its answer unread, so
    // no Ask may follow it on the same process.
    JsonValue Ask(const std::string& command) {
        WriteLine(command);
        return JsonValue::Parse(ReadLine());
    }

    void Do(const std::string& command) {
        const JsonValue answer = Ask(command);
        if (answer["ok"] != true) throw std::runtime_error(command + ": " + answer.Dump());
    }

    int CarsShown() {
        const JsonValue look = Ask("look");
        const auto isCar = [](const JsonValue& node) { return node["path"].AsString().ends_with("/@_tex_car"); };
        return static_cast<int>(std::ranges::count_if(look["nodes"].AsArray(), isCar));
    }
};

struct Programs : Journey {
    void StartServices() {
        // Starting again replaces the services but keeps their folder, so roles and settings carry
        // over. The folder lies apart from the game's own files.
        services.emplace(LocalServices::Folders{.home = home / "elsewhere", .resources = BuildPath("package/assets")});
        services->PrepareNewRoles(SkipIntroductions);
        options.settings = services->SettingsPath();
    }

    // Runs before the member `services` is destroyed, so the game ends while its services are
    // still there.
    ~Programs() override { Quit(); }

    std::optional<LocalServices> services;
};

TEST_F(Programs, AnswerHelpAndMeetEachMistakeWithOneLine) {
    for (const char* name : {"quellrun", "quellrun-services", "quellrun-pack", "quellrun-pilot", "quellrun-bench"}) {
        Process help({Program(name), "--help"});
        EXPECT_THAT(help.ReadAll(), HasSubstr("Usage")) << name;
        EXPECT_EQ(help.Wait(), 0) << name;
    }

    // Readable JSON that lacks the settings, and also a plain file in the place where the home
    // "file/home" would need a folder.
    files::Replace(home / "file", "{}");
    // The program alone, without the package that normally lies beside it. Only the bytes are
    // copied, so it has to be made executable again.
    files::Replace(home / "bin/quellrun", files::ReadBytes(Program("quellrun")));
    Output({"chmod", "+x", home / "bin/quellrun"});
    const std::string game = Program("quellrun"), there = "--home=" + home.Path();
    const std::pair<std::vector<std::string>, const char*> mistakes[] = {
        {{game, "--nonsense"}, "--nonsense"},
        {{game, there, "--size", "12"}, "--size"},
        {{game, there, "--race-driver", "rally"}, "rally"},
        {{game, there, "--settings", home / "missing"}, "missing"},
        {{game, there, "--settings", home / "file"}, "webApiUrl"},
        {{game, "--home", home / "file/home"}, "file/home"},
        {{home / "bin/quellrun", there}, "no game package"},
        {{"env", "SDL_VIDEODRIVER=dummy", game, there}, "OpenGL"},
        {{Program("quellrun-services"), there, "--nonsense"}, "--nonsense"},
        {{Program("quellrun-pack"), "--content", home / "missing", "--out", home / "out"}, "missing"},
        {{Program("quellrun-bench"), "--nonsense"}, "--nonsense"},
    };
    for (const auto& [command, complaint] : mistakes) {
        Process program(command);
        const std::string output = program.ReadAll();
        EXPECT_THAT(output, HasSubstr(complaint));
        // Exactly one line: neither silence nor a usage text after the complaint.
        EXPECT_EQ(std::ranges::count(output, '\n'), 1) << output;
        EXPECT_GT(program.Wait(), 0) << output;
    }
}

TEST_F(Programs, TheGameInAWindowTakesAClickInTheCityAndEndsWhenItIsClosed) {
    // Xvfb picks a free display and writes its number to descriptor 1, its standard output, where
    // the loop below looks for the first line that is a number.
    Process screen({"Xvfb", "-displayfd", "1", "-screen", "0", "800x900x24", "-nolisten", "tcp", "-terminate"});
    std::string number;
    while (!(number = screen.ReadLine()).empty() && !text::TryParse<int>(text::Trim(number))) continue;
    setenv("DISPLAY", (":" + std::string(text::Trim(number))).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);  // or a desktop bus is looked for on this bare screen
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // With -terminate the server ends when its last client leaves, and each xdotool call comes and
    // goes. This connection holds it up until the end of the test.
    const std::unique_ptr<::Display, int (*)(::Display*)> keepOpen(XOpenDisplay(nullptr), XCloseDisplay);

    StartServices();
    Process game({Program("quellrun"), "--home", home.Path(), "--settings", options.settings});
    // --sync waits for the window to appear, and the timeout bounds that wait.
    const std::string window =
        Output({"timeout", "120", "xdotool", "search", "--sync", "--onlyvisible", "--name", "QuellRun"});
    const std::string geometry = Output({"xdotool", "getwindowgeometry", "--shell", window});
    // Turns a percentage of a side into pixels: WIDTH=800 at 39 percent gives 312. stoi stops at
    // the end of the line.
    const auto pixels = [&](const std::string& side, int percent) {
        return std::to_string(std::stoi(geometry.substr(geometry.find(side) + side.size())) * percent / 100);
    };

    // A tap on the empty second slot buys a car.
    constexpr int kBuyRequest = 105111;
    // The city may not be up yet, so clicks go on until a purchase arrives. Each pass takes the
    // requests since the last one; a dead game or 2000 clicks end the test.
    for (int clicks = 0; std::ranges::count(services->TakeRequestIds(), kBuyRequest) == 0; ++clicks) {
        ASSERT_TRUE(game.IsRunning() && clicks < 2000);
        Output({"xdotool", "mousemove", "--window", window, pixels("WIDTH=", 39), pixels("HEIGHT=", 53), "click", "1"});
    }
    EXPECT_NE(services->Snapshot().CarAt(2), nullptr);

    AskToClose(std::stoul(window));
    // ReadAll lasts until the game has closed its output, and a clean end has nothing to say.
    EXPECT_EQ(game.ReadAll(), "");
    EXPECT_EQ(game.Wait(), 0);
}

TEST_F(Programs, AKillAtAnyPointLosesNothingThatWasShownAsDone) {
    // The kill lands somewhere in the frames asked for last: first in the first start, later in a purchase.
    for (const int frames : {0, 3, 20, 60, 150, 300}) {
        // Destroyed at the end of each round, while the last command is still running and its
        // answer unread. That is the kill.
        RemotePilot doomed(home.Path());
        doomed.Do("step " + std::to_string(frames));
        doomed.WriteLine("step 20");
    }
    EarlierSitting([&] {
        StartInCity();
        pilot->Services().EditRole([](Role& role) { SkipIntroductions(role), role.gold = game::Money(100'000); });
    });

    // Cars seen before the last kill. The next start has to show at least as many, though a
    // purchase not yet shown may have gone through as well.
    int shown = 1;
    for (int round = 0; round < 3; ++round) {
        RemotePilot doomed(home.Path());
        doomed.Do("wait MainCityView");
        doomed.Do("step 60");
        if (doomed.Ask("look")["pages"].AsArray().back() == "OffLineView") doomed.Do("tap OffLineView/btn_close");
        EXPECT_GE(doomed.CarsShown(), shown);

        doomed.Do("tap sp_buy");
        // 0, 5 and 10 frames after the tap, so that the kill meets the purchase at different
        // points.
        doomed.Do("step " + std::to_string(round * 5));
        shown = doomed.CarsShown();
        EXPECT_EQ(doomed.Ask("look")["errors"], 0);
        doomed.WriteLine("step 600");
    }
    // From one car and three purchases, at least two have been shown by the last look.
    EXPECT_GE(shown, 3);
}

TEST_F(Programs, WithTheServicesStoppedThePlayerIsToldAndGetsInOnceTheyAreBack) {
    setenv("QUELLRUN_LOG", "1", 1);  // the game's log, which CTest shows should this fail
    StartServices();
    // The running game was started with these settings, so services with others would be out of
    // its reach. They run once here just to write the file.
    const std::string settings = files::ReadText(options.settings);
    services.reset();
    Launch();
    // The first outage is met at the start, the second by a player already in the city.
    for (int outage = 0; outage < 2; ++outage) {
        pilot->WaitForPage("NetFailedView", 60);
        StartServices();
        ASSERT_EQ(files::ReadText(options.settings), settings) << "the services came back elsewhere";
        pilot->Tap("NetFailedView/btn_retry");
        pilot->WaitForPage("MainCityView", 60);
        services.reset();
    }
}

}  // namespace
}  // namespace test
