/*
 * Turns a command line into a running game. App::Main reads the options and hands them to the
 * program's play function, which can build an App from them. The constructor checks the package
 * folder, starts local services unless a settings file was named, loads the settings, makes the
 * engine and last asks for the login scene. A standard exception thrown on the way ends in Main as
 * one line on stderr and a failing status.
 */
#include "app/app.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <filesystem>

#include "base/files.h"
#include "base/http_client.h"
#include "base/text.h"
#include "core/settings.h"
#include "engine/scenes.h"
#include "services/local_services.h"
#include "ui/base_ctrl.h"

namespace game {
namespace {

constexpr int kSmallestSide = 200, kLargestSide = 4096;

// Normalising keeps a trailing slash, so it is cut here and callers can append "/services" and the
// like: "/tmp/run/" gives "/tmp/run". The root "/" is left whole by the length test.
std::string Absolute(const std::string& path) {
    const std::string absolute = std::filesystem::absolute(path).lexically_normal();
    return absolute.size() > 1 && absolute.ends_with('/') ? absolute.substr(0, absolute.size() - 1) : absolute;
}

// A variable that is set but empty counts as missing, so an empty XDG_DATA_HOME falls through to
// HOME.
std::string DefaultHome() {
    const char *data = std::getenv("XDG_DATA_HOME"), *user = std::getenv("HOME");
    if (data && *data) return std::string(data) + "/quellrun";
    if (user && *user) return std::string(user) + "/.local/share/quellrun";
    throw std::runtime_error("there is no home folder; give one with --home");
}

void ReadSize(const std::string& size, Options& options) {
    const auto sides = text::Split(size, 'x');
    // Anything but two parts, or a part that is no number, reads as 0 and so fails the range check
    // below: "750" gives 0 and 0, while "200x4096" just passes.
    const auto side = [&](size_t i) { return sides.size() == 2 ? text::TryParse<int>(sides[i]).value_or(0) : 0; };
    options.width = side(0);
    options.height = side(1);
    if (std::min(side(0), side(1)) < kSmallestSide || std::max(side(0), side(1)) > kLargestSide) {
        throw std::runtime_error(
            fmt::format("--size is WxH with sides from {} to {}, not {}", kSmallestSide, kLargestSide, size));
    }
}

// False when only help was asked for.
bool ReadOptions(int argc, char** argv, const std::string& description, Options& options) {
    CLI::App line(description);
    std::string size = "750x1334";
    line.add_option("--home", options.home, "Folder for all that is written (default: $XDG_DATA_HOME/quellrun)")
        ->option_text("DIR");
    line.add_option("--settings", options.settings, "Use the services this file names, and start none")
        ->option_text("FILE");
    line.add_option("--size", size, "The phone's screen in pixels (default: 750x1334)")->option_text("WxH");
    line.add_option("--race-driver", options.raceDriver, "Which of the two races is driven (default: normal)")
        ->check(CLI::IsMember({"normal", "drift"}))
        ->option_text("normal|drift");
    try {
        line.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        fmt::print("{}", line.help());
        return false;
    }
    ReadSize(size, options);
    // Looked up only when --home is absent, so a missing home folder does no harm to a run that
    // names its own.
    if (options.home.empty()) options.home = DefaultHome();
    return true;
}

}  // namespace

App::App(const Options& options) {
    const std::string home = Absolute(options.home);
    const std::string package =
        Absolute(options.package.empty() ? files::ProgramFolder() + "/../package" : options.package);
    if (!files::IsFile(package + "/scenes/login.ab")) throw FileError("there is no game package in " + package);

    if (options.settings.empty()) {
        services_.reset(new services::LocalServices({.home = home + "/services", .resources = package + "/assets"}));
    }
    // The local services must exist by now, because they supply the path of the settings file.
    Settings::SetCurrent(Settings::Load(services_ ? services_->SettingsPath() : options.settings));
    if (!Settings::Current().caFile.empty()) HttpClient::TrustAlso(Settings::Current().caFile);

    engine_.emplace(EngineConfig{.packageFolder = package,
                                 .dataFolder = home + "/device",
                                 .identifier = "com.quellrun.game",
                                 .screenWidth = options.width,
                                 .screenHeight = options.height,
                                 .seed = options.seed});
    if (options.raceDriver != "normal") Scenes::SetVariant("DriftScene", options.raceDriver);
    Scenes::Load("login");
}

App::~App() {
    // The engine goes first, while the page controllers and the services still exist. Left to the
    // member destructors, it would outlive the page manager that the next line drops.
    engine_.reset();
    PageCtrlManager::SetInstance(nullptr);
}

int App::Main(int argc, char** argv, const std::string& description, void (*play)(const Options&)) try {
    // Writing to a connection that the other side has closed now returns an error instead of
    // ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    if (Options options; ReadOptions(argc, argv, description, options)) play(options);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    fmt::print(stderr, "{}: {}\n", std::filesystem::path(argv[0]).filename().string(), error.what());
    return EXIT_FAILURE;
}

}  // namespace game
