// The benchmarks. Each figure is a ratio to a floor measured in the same run, so that it means the same on any machine.

#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "base/files.h"
#include "base/json.h"
#include "base/text.h"
#include "support/folders.h"
#include "support/process.h"
#include "trials.h"

namespace bench {
namespace {

using platform::JsonValue;

struct Figure {
    const char* name;
    const char* reading;
    const char* floor;  // none for a count
    const char* unit;
    double target;
};

constexpr Figure kFigures[] = {
    {"city_logic", "city_logic", "fill", "ms", 0.25},
    {"race_logic", "race_logic", "fill", "ms", 0.25},
    {"race_logic_peak", "race_logic_peak", "fill", "ms", 1},  // the rare frame that places an island, over ten stages
    {"city_frame", "city_frame", "fill", "ms", 5},
    {"race_frame", "race_frame", "fill", "ms", 5},
    {"city_draw_calls", "city_draw_calls", nullptr, "", 40},
    {"race_draw_calls", "race_peak_draw_calls", nullptr, "", 40},
    {"idle_allocations", "city_allocations", nullptr, "", 0},
    {"warm_start", "warm_start", "loading_page", "ms", 1.5},
    {"memory", "memory", "empty_window", "MB", 1.75},
    {"cycle_growth", "heap_after_50", "heap_after_5", "MB", 1.05},
    {"long_list", "long_list", "short_list", "ms", 1.2},
    {"hot_update", "hot_update", "plain_fetch", "ms", 2},
    {"hot_update_peak", "hot_update_frame", "fill", "ms", 1},  // its longest frame, which may sync nothing
};

void RunTrialAlone(const std::string& trial, const std::string& folder, Readings& readings) {
    readings[trial + "_launched_at"] = Milliseconds();
    test::Process child({platform::files::ProgramFolder() + "/quellrun-bench", "--trial", trial, "--folder", folder});
    const std::string output = child.ReadAll();
    if (child.Wait() != 0) throw std::runtime_error(trial + " failed: " + output.substr(0, output.find('\n')));
    const JsonValue reported = JsonValue::Parse(output.substr(output.rfind('{')));
    for (const auto& [name, value] : reported.AsObject()) readings[name] = value.AsDouble();
}

// The same stages are driven in each run, frame for frame. A frame that the system put aside for one of its ticks
// (4 ms here) in one run is not put aside in the others, while one that waits on the game's own account waits in
// each; so each frame counts with the least of its times, and the longest of those is the peak.
constexpr int kRaceRuns = 3;

double RaceLogicPeak(const std::string& folder, Readings& readings) {
    std::vector<double> least;
    for (int run = 0; run < kRaceRuns; ++run) {
        const std::string runFolder = fmt::format("{}/race_stages_{}", folder, run);
        RunTrialAlone("race_stages", runFolder, readings);
        std::vector<double> frames;
        for (const std::string& line : platform::text::Split(
                 platform::files::ReadText(runFolder + "/" + kRaceFramesFile), '\n', platform::text::Empties::Drop))
            frames.push_back(std::stod(line));
        if (run > 0 && frames.size() != least.size())
            throw std::runtime_error("the runs of the race's stages took different numbers of frames");
        if (run == 0) least = frames;
        for (size_t i = 0; i < frames.size(); ++i) least[i] = std::min(least[i], frames[i]);
    }
    if (least.empty()) throw std::runtime_error("the race's stages took no frames");
    return std::ranges::max(least);
}

Readings MeasureEverything() {
    const test::TempFolder folder;
    Readings readings{{"loading_page", 100 * 1000.0 / 60}};
    for (const std::string trial : {"fill", "frames", "race_peaks", "empty_window", "memory", "lists", "cycles",
                                    "first_start", "warm_start", "hot_update"}) {
        RunTrialAlone(trial, folder.Path(), readings);
    }
    readings["warm_start"] = readings["in_city_at"] - readings["warm_start_launched_at"];
    readings["race_logic_peak"] = RaceLogicPeak(folder.Path(), readings);
    return readings;
}

void PrintJson(const Readings& readings) {
    JsonValue report;
    for (const Figure& figure : kFigures) {
        JsonValue& entry = report.Member(figure.name);
        entry.Member("value") = readings.at(figure.reading);
        if (!figure.floor) continue;
        entry.Member("floor") = readings.at(figure.floor);
        entry.Member("ratio") = readings.at(figure.reading) / readings.at(figure.floor);
    }
    fmt::print("{}\n", report.Dump());
}

void PrintTable(const Readings& readings) {
    fmt::print("| name | value | floor | ratio | target | |\n|---|---|---|---|---|---|\n");
    for (const Figure& figure : kFigures) {
        const double value = readings.at(figure.reading), floor = figure.floor ? readings.at(figure.floor) : 1;
        const std::string cells =
            figure.floor ? fmt::format("{0:.4g} {2} | {1:.4g} {2} | {3:.2f}", value, floor, figure.unit, value / floor)
                         : fmt::format("{} | |", value);
        fmt::print("| {} | {} | {} | {} |\n", figure.name, cells, figure.target,
                   value / floor <= figure.target ? "met" : "missed");
    }
}

void RunTrial(const std::string& trial, const std::string& folder) {
    JsonValue reported = JsonValue::Object();
    for (const auto& [name, value] : Trials().at(trial)(folder)) reported.Member(name) = value;
    fmt::print("{}\n", reported.Dump());
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    CLI::App line("Measures QuellRun's speed and memory.");
    bool json = false;
    std::string trial, folder;
    line.add_flag("--json", json, "Print one JSON object instead of a table");
    auto* folderOption = line.add_option("--folder", folder, "Scratch folder of that trial");
    line.add_option("--trial", trial, "Run one trial and print its readings, as for a profiler")
        ->check(CLI::IsMember(bench::Trials()))
        ->needs(folderOption);
    try {
        line.parse(argc, argv);
        if (!trial.empty()) {
            bench::RunTrial(trial, folder);
        } else {
            (json ? bench::PrintJson : bench::PrintTable)(bench::MeasureEverything());
        }
    } catch (const CLI::CallForHelp&) {
        fmt::print("{}", line.help());
    } catch (const std::exception& error) {
        fmt::print(stderr, "quellrun-bench: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
