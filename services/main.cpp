// quellrun-services: the local services alone, for a game that is started with --settings.
#include <fmt/core.h>
#include <signal.h>

#include <CLI/CLI.hpp>

#include "base/files.h"
#include "services/local_services.h"

int main(int argc, char** argv) try {
    const std::string package = platform::files::ProgramFolder() + "/../package/assets";
    services::LocalServices::Folders folders{.resources = package, .package = package};

    CLI::App options("The game server, web API and resource server of QuellRun, on loopback.", "quellrun-services");
    options.add_option("--home", folders.home, "Where state, secrets and settings.json are kept")
        ->type_name("DIR")
        ->required();
    options
        .add_option("--resources", folders.resources,
                    "What the resource server hands out (default: the package's assets)")
        ->type_name("DIR");
    options.add_option("--package", folders.package, "The assets of the app package (default: those of this build)")
        ->type_name("DIR");
    // Only CLI::Success, such as a request for help, is caught here, so help prints and ends with
    // status 0. A bad option passes on to the handler of main, which prints it on one line and
    // returns 1.
    try {
        options.parse(argc, argv);
    } catch (const CLI::Success& help) {
        return options.exit(help);
    }

    // Blocked before any thread starts, so that only the wait below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (const int signal : {SIGINT, SIGTERM}) sigaddset(&stopSignals, signal);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // Lives until main returns, so the servers stay up during the wait and the destructor runs
    // after the signal.
    const services::LocalServices running(folders);
    fmt::print("Listening. Start the game with --settings {}\n", running.SettingsPath());
    // A piped stdout is fully buffered, and a program waiting for this line would see nothing
    // without the flush.
    std::fflush(stdout);
    int received;
    // sigwait returns 0 once a signal has arrived, so a requested stop ends with status 0.
    return sigwait(&stopSignals, &received);
} catch (const std::exception& error) {
    fmt::print(stderr, "quellrun-services: {}\n", error.what());
    return 1;
}
