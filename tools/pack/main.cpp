/*
 * Reads the command line over built-in defaults, runs the packer and reports the number of changed
 * files, or prints the error and returns 1.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "pack/packer.h"

int main(int count, char** arguments) try {
    pack::Options options{.content = CONTENT_FOLDER, .out = PACKAGE_FOLDER, .version = GAME_VERSION};
    CLI::App app("Packs the game's content into the app package.");
    app.option_defaults()->always_capture_default();
    app.add_option("--content", options.content, "The folder of sources");
    app.add_option("--out", options.out, "The package folder; its assets/ can serve as a resource server's folder");
    app.add_option("--version", options.version, "The version of the resources, X.Y.Z");
    app.add_option("--cache", options.cache, "Where finished work is kept for the next run (default: OUT.cache)");
    try {
        app.parse(count, arguments);
    } catch (const CLI::Success& help) {
        return app.exit(help);
    }
    // A run that changes nothing prints nothing.
    if (const int changed = pack::Pack(options)) fmt::print("{}: {} files changed\n", options.out, changed);
    return 0;
} catch (const std::exception& error) {
    fmt::print(stderr, "quellrun-pack: {}\n", error.what());
    return 1;
}
