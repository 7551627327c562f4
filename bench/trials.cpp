#include "trials.h"

#include <curl/curl.h>
#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>

#include "base/digest.h"
#include "base/files.h"
#include "base/text.h"
#include "core/constants.h"
#include "core/settings.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/render/graphics.h"
#include "engine/render/window.h"
#include "engine/scenes.h"
#include "engine/screen.h"
#include "engine/template.h"
#include "journeys/city.h"
#include "race/driver.h"
#include "resources/game_manager.h"
#include "support/allocations.h"
#include "support/folders.h"
#include "ui/better_grid.h"

namespace bench {
namespace {

using namespace game;
using test::Pilot;

constexpr int kUpdateFiles = 8, kUpdateFileBytes = 8 << 20;

double Timed(const auto& work) {
    const double start = Milliseconds();
    work();
    return Milliseconds() - start;
}

double Percentile(std::vector<double> samples, int percent) {
    std::ranges::sort(samples);
    return samples.at((samples.size() - 1) * percent / 100);
}

double PeakResidentSize() {
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

double HeapInUse() { return static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd) / (1 << 20); }

Window UnseenWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return Window("QuellRun");
}

// Floors, and lists, in an engine without the game

constexpr const char* kInterface = R"({"layer": "UI", "components": {"WidgetRoot": {}, "Panel": {}}, "children": [
    {"components": {"Camera": {"orthographic": true, "nearPlane": -1, "farPlane": 1}}}]})";

Readings Fill(const std::string& folder) {
    Engine engine({.dataFolder = folder + "/floors"});
    Node& root = Template::Parse(kInterface)->Instantiate();
    Image image = Image::Blank(Screen::Width(), Screen::Height());
    std::ranges::generate(image.pixels, [] { return Random::Range(64, 192); });
    root.Add<Picture>().SetMainTexture(std::make_shared<Texture>(std::move(image)));
    engine.RunFrame();
    std::vector<double> frames;
    for (int i = 0; i < 300; ++i) frames.push_back(Timed(Graphics::DrawFrame));
    return {{"fill", Percentile(frames, 50)}};
}

Readings EmptyWindow(const std::string& folder) {
    Engine engine({.dataFolder = folder + "/floors"});
    const Window window = UnseenWindow();
    for (int i = 0; i < 10; ++i) engine.RunFrame();
    return {{"empty_window", PeakResidentSize()}};
}

Readings Lists(const std::string& folder) {
    Engine engine({.dataFolder = folder + "/lists"});
    Node& root = Template::Parse(kInterface)->Instantiate();
    const auto list =
        Template::Parse(R"({"layer": "UI", "components": {"Panel": {"clipSize": [700, 1000]}, "ScrollView": {}},
        "children": [{"name": "grid", "components": {"UIBetterGrid": {"cacheCount": 12, "IsShowbar": true}}}]})");
    const auto row = Template::Parse(R"({"components": {"Label": {"fontSize": 40, "size": [600, 90]}}})");
    const auto fill = [](Node& item) { item.Get<Label>()->SetText("第" + item.Name() + "行"); };

    // The two lists take turns, so that whatever else the machine does weighs on both alike.
    std::map<int, std::vector<double>> frames;
    for (int turn = 0; turn < 8; ++turn) {
        const int rows = turn % 2 ? 10'000 : 30;
        Node& view = list->Instantiate(&root);
        UIBetterGrid& grid = *view.GetInChildren<UIBetterGrid>();
        grid.InitGridView(row->Root(), fill, rows);
        grid.showItemIndex(rows / 2 - 15);
        for (int frame = 0; frame < 80; ++frame) {
            frames[rows].push_back(Timed([&] {
                grid.Scroll()->MoveRelative({0, 24, 0});
                engine.RunFrame();
                Graphics::DrawFrame();
            }));
        }
        view.DestroyNow();
    }
    return {{"long_list", Percentile(frames[10'000], 50)}, {"short_list", Percentile(frames[30], 50)}};
}

// The game on the virtual clock

// A full board with a speed-up running, and a stage with ramps and barriers to come.
void EnterCity(Pilot& pilot) {
    pilot.Services().PrepareNewRoles([](services::Role& role) {
        test::SkipIntroductions(role);
        test::SetBoard(role, 13, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13});
        role.speedUpEndsAt = role.lastLoginAt + 36'000;
        role.clearedStage = 11;
    });
    pilot.WaitForPage("MainCityView");
    pilot.StepSeconds(4);
}

// Frames without drawing, and then as many whole ones.
void MeasureFrames(Pilot& pilot, const std::string& name, int count, const Action& beforeEach, Readings& readings) {
    std::vector<double> logic, allocations, whole, drawCalls;
    for (int i = 0; i < count; ++i) {
        beforeEach();
        pilot.PrepareFrame();
        const uint64_t before = test::AllocationCount();
        const double spent = Timed([&] { pilot.RunFrame(); });
        allocations.push_back(static_cast<double>(test::AllocationCount() - before));
        logic.push_back(spent);
    }
    for (int i = 0; i < count / 2; ++i) {
        beforeEach();
        pilot.PrepareFrame();
        whole.push_back(Timed([&] { pilot.RunFrame(), Graphics::DrawFrame(); }));
        drawCalls.push_back(Graphics::DrawCalls());
    }
    readings[name + "_logic"] = Percentile(logic, 99);
    readings[name + "_allocations"] = Percentile(allocations, 50);
    readings[name + "_frame"] = Percentile(whole, 50);
    readings[name + "_draw_calls"] = Percentile(drawCalls, 100);
}

Readings Frames(const std::string& folder) {
    Pilot pilot({.home = folder + "/frames"});
    Readings readings;
    EnterCity(pilot);
    MeasureFrames(
        pilot, "city", 900, [] {}, readings);

    pilot.Tap("entergame");
    pilot.StepSeconds(2.5);
    test::Driver driver;
    MeasureFrames(
        pilot, "race", 600, [&] { driver.Steer(); }, readings);
    if (pilot.Pages().back() != "FightView") throw std::runtime_error("the race ended while it was measured");
    return readings;
}

// Plays this many stages from the city, each to its win, and calls `frame` to run each frame of the drives.
void PlayStages(Pilot& pilot, int stages, const std::function<void()>& frame) {
    for (int stage = 0; stage < stages; ++stage) {
        pilot.Tap("entergame");
        pilot.WaitForPage("FightView");
        pilot.StepSeconds(2.5);
        test::Driver driver;
        for (int frames = 0; pilot.Pages().back() == "FightView"; ++frames) {
            if (frames == 120 * 60) throw std::runtime_error("a stage does not end");
            driver.Steer();
            pilot.PrepareFrame();
            frame();
        }
        pilot.WaitForPage("GameOverView");
        if (pilot.Text("@_lbl_result") != "成功") throw std::runtime_error("a stage was lost");
        pilot.Tap("GameOverView/btn_get");
        pilot.WaitForPage("MainCityView");
    }
}

void EnterCityBefore(Pilot& pilot, int stage, int32_t effect = 0) {
    pilot.Services().PrepareNewRoles([=](services::Role& role) {
        test::SkipIntroductions(role);
        test::SetBoard(role, 13, {13});
        role.clearedStage = stage - 1;
        role.effectId = effect;
    });
    pilot.WaitForPage("MainCityView");
}

// The heaviest race frames are rare: where barriers, lingering drift smoke and a trail meet, or at the finish. So two
// whole stages are played, each frame drawn, with a six-wheeled car and a trail of three draws. Stages 43 and 44 are
// among the heaviest of all hundred.
constexpr int kFirstHeavyStage = 43, kHeavyStages = 2;
constexpr int32_t kFlameTrail = 80001;

Readings RacePeaks(const std::string& folder) {
    Pilot pilot({.home = folder + "/race_peaks"});
    EnterCityBefore(pilot, kFirstHeavyStage, kFlameTrail);
    int peak = 0;
    PlayStages(pilot, kHeavyStages, [&] {
        pilot.RunFrame();
        Graphics::DrawFrame();
        peak = std::max(peak, Graphics::DrawCalls());
    });
    return {{"race_peak_draw_calls", peak}};
}

// The race's longest frames without drawing are rare: those that place an island, which stages 41 to 50 do often. Each
// is timed on the wall clock, so that a frame that waits, for a lock, a future or a file, shows as long as it is. The
// frame that opens the result page is that page's, and does not count. The times go to a file, one a line, since the
// bench sets them beside those of other runs, frame by frame.
constexpr int kFirstIslandStage = 41, kIslandStages = 10;

Readings RaceStages(const std::string& folder) {
    std::filesystem::create_directories(folder);
    Pilot pilot({.home = folder + "/race_stages"});
    EnterCityBefore(pilot, kFirstIslandStage);
    std::string frames;
    PlayStages(pilot, kIslandStages, [&] {
        const double spent = Timed([&] { pilot.RunFrame(); });
        if (pilot.Pages().back() == "FightView") frames += fmt::format("{}\n", spent);
    });
    files::Replace(folder + "/" + kRaceFramesFile, frames);
    return {};
}

// A first start, the city and a race, with every frame shown.
Readings Memory(const std::string& folder) {
    Pilot pilot({.home = folder + "/memory"});
    const Window window = UnseenWindow();
    EnterCity(pilot);
    pilot.Tap("entergame");
    pilot.WaitForPage("GameOverView");
    return {{"memory", PeakResidentSize()}};
}

void PlayOneRound(Pilot& pilot) {
    for (const std::string view :
         {"ShopView", "TaskView", "TurnTableView", "SignInView", "SelectCarView", "EffectTaskView"}) {
        pilot.Open(view);
        pilot.Tap(view + "/btn_close");
        pilot.StepUntil([&] { return !pilot.IsOpen(view); });
    }
    pilot.Tap("entergame");
    pilot.WaitForPage("GameOverView");
    pilot.Tap("GameOverView/btn_get");
    pilot.StepSeconds(1);

    pilot.Services().DropConnections();
    pilot.WaitForPage("LoadingView");
    pilot.StepSeconds(3);
    if (pilot.IsOpen("OffLineView")) pilot.Tap("OffLineView/btn_close");
    pilot.StepSeconds(1);
}

Readings Cycles(const std::string& folder) {
    Pilot pilot({.home = folder + "/cycles"});
    EnterCity(pilot);
    Readings readings;
    for (int round = 1; round <= 50; ++round) {
        PlayOneRound(pilot);
        if (round == 5 || round == 50) readings[fmt::format("heap_after_{}", round)] = HeapInUse();
    }
    return readings;
}

// The game on the real clock, drawn at its own frame rate

// `took`, if given, hears how long each frame took, and how much of that went to drawing it.
void RunUntil(App& app, const std::function<bool()>& done, const std::function<void(double, double)>& took = {}) {
    Window window = UnseenWindow();
    // Added after the window's own, these two see the drawing begin and end.
    const auto drawing = std::make_shared<std::pair<double, double>>();  // when it began, and how long it took
    Engine::At(FramePhase::Layout) += [drawing] { drawing->first = Milliseconds(); };
    Engine::At(FramePhase::Draw) += [drawing] { drawing->second = Milliseconds() - drawing->first; };
    for (const double start = Milliseconds(); !done(); window.WaitForNextFrame()) {
        if (Milliseconds() - start > 30'000) throw std::runtime_error("the game does not get there");
        window.ReadEvents();
        const double began = Milliseconds();
        app.GetEngine().RunFrame();
        if (took) took(Milliseconds() - began, drawing->second);
    }
}

Readings FirstStart(const std::string& folder) {
    Pilot pilot({.home = folder + "/starts"});
    EnterCity(pilot);
    return {};
}

Readings WarmStart(const std::string& folder) {
    App app({.home = folder + "/starts"});
    RunUntil(app, [] {
        const Ref<UIManager>& ui = UIManager::Instance;
        if (!ui || ui->UILockCount > 0) return false;
        const std::vector<std::string> views = ui->OpenViews();
        return std::ranges::count(views, "MainCityView") > 0 && std::ranges::count(views, "LoadingView") == 0;
    });
    return {{"in_city_at", Milliseconds()}};
}

// The package's files under a newer version, and the large ones.
void PublishUpdate(const std::string& resources) {
    std::filesystem::copy(test::BuildPath("package/assets"), resources, std::filesystem::copy_options::recursive);
    std::string list = files::ReadText(resources + "/files.txt");
    list = "99.0.0" + std::string(text::Trim(list).substr(list.find('\n'))) + "\n";
    for (int i = 0; i < kUpdateFiles; ++i) {
        const std::string name = fmt::format("large{}.bin", i), content(kUpdateFileBytes, static_cast<char>('a' + i));
        files::Replace(resources + "/" + name, content);
        list += fmt::format("{}|{}|{}\n", name, text::Upper(Md5Hex(content)), content.size());
    }
    files::Replace(resources + "/files.txt", list);
}

void FetchAndHashWithPlainCurl() {
    const std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    const curl_write_callback hash = [](char* data, size_t, size_t count, void* digest) {
        static_cast<Digest*>(digest)->Add(AsBytes({data, count}));
        return count;
    };
    for (int i = 0; i < kUpdateFiles; ++i) {
        const std::string url =
            fmt::format("{}{}/large{}.bin", Settings::Current().resourceUrl, AppConst::ServerDircName, i);
        Digest digest(Digest::Kind::Md5);
        curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl.get(), CURLOPT_CAINFO, Settings::Current().caFile.c_str());
        curl_easy_setopt(curl.get(), CURLOPT_NOPROXY, "*");
        curl_easy_setopt(curl.get(), CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, hash);
        curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &digest);
        if (curl_easy_perform(curl.get()) != CURLE_OK) throw std::runtime_error("cannot fetch " + url);
        digest.Finish();
    }
}

// From the player's consent to the files standing in their places.
Readings HotUpdate(const std::string& folder) {
    const std::string home = folder + "/starts";
    PublishUpdate(folder + "/update");
    const services::LocalServices servers({.home = home + "/services", .resources = folder + "/update"});
    App app({.home = home, .settings = servers.SettingsPath()});
    files::Replace(home + "/services/version.txt", "0|0|99.0.0");

    const std::string lastFile = fmt::format("{}/device/{}/large{}.bin", home, AppConst::AppName, kUpdateFiles - 1);
    std::optional<double> agreedAt, inPlaceAt;
    // The longest main-thread frame of the update without its drawing, as the race's peak is taken, but on the wall
    // clock, which a wait for the disk shows; the hand-over to the tables comes after it.
    double longestFrame = 0;
    RunUntil(
        app,
        [&] {
            if (Node* agree = agreedAt ? nullptr : Scenes::Find("Button_sure")) {
                agreedAt = Milliseconds();
                agree->Get<EventListener>()->OnClick();
            }
            if (!inPlaceAt && files::IsFile(lastFile)) inPlaceAt = Milliseconds();
            return inPlaceAt && !GameManager::IsFirstEnterGame;
        },
        [&](double frame, double drawn) {
            if (agreedAt && GameManager::IsFirstEnterGame) longestFrame = std::max(longestFrame, frame - drawn);
        });
    const double update = inPlaceAt.value() - agreedAt.value();
    return {
        {"hot_update", update}, {"hot_update_frame", longestFrame}, {"plain_fetch", Timed(FetchAndHashWithPlainCurl)}};
}

}  // namespace

const std::map<std::string, Trial>& Trials() {
    static const std::map<std::string, Trial> trials{{"fill", Fill},
                                                     {"empty_window", EmptyWindow},
                                                     {"memory", Memory},
                                                     {"lists", Lists},
                                                     {"frames", Frames},
                                                     {"race_peaks", RacePeaks},
                                                     {"race_stages", RaceStages},
                                                     {"cycles", Cycles},
                                                     {"first_start", FirstStart},
                                                     {"warm_start", WarmStart},
                                                     {"hot_update", HotUpdate}};
    return trials;
}

double Milliseconds() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace bench
