// The whole game, put together: its services, its settings and the engine, with the first scene on its way.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "prelude.h"

namespace services {
class LocalServices;
}

namespace game {

struct Options {
    std::string home;      // everything written goes below it
    std::string settings;  // of services that run elsewhere; without it they run in this process
    int width = 750, height = 1334;
    std::string raceDriver = "normal";
    std::string package;  // beside the program's folder when empty
    std::optional<uint64_t> seed;
};

class App {
public:
    // Throws one line that says what is missing or wrong.
    explicit App(const Options& options);
    ~App();

    Engine& GetEngine() { return *engine_; }
    // Null when they run elsewhere.
    services::LocalServices* Services() { return services_.get(); }

    // A program's main: reads the command line, runs `play`, and turns any failure into one line and a status.
    static int Main(int argc, char** argv, const std::string& description, void (*play)(const Options&));

private:
    std::unique_ptr<services::LocalServices> services_;
    std::optional<Engine> engine_;
};

}  // namespace game
