// A fixture with a running engine on the virtual clock, in a scratch home.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "base/clock.h"
#include "base/in_flight.h"
#include "engine/engine.h"
#include "engine/template.h"
#include "support/folders.h"

namespace test {

class EngineTest : public testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    explicit EngineTest(const std::string& package = BuildPath("package")) {
        platform::Clock::MakeVirtual(1'700'000'000);
        config = {.packageFolder = package, .dataFolder = home / "device", .seed = 1};
        engine.emplace(config);
    }

    ~EngineTest() override {
        engine.reset();
        EXPECT_EQ(platform::Log::ExceptionCount() - exceptionsBefore_, expectedExceptions);
    }

    // A new engine on the same home, with `config` as it now stands.
    void Restart() {
        engine.reset();
        engine.emplace(config);
    }

    // Each frame first lets the work on other threads land.
    void Step(int frames = 1, double frameTime = kFrame) {
        for (int i = 0; i < frames; ++i) {
            if (waitForWork) platform::InFlight::Wait(30);
            platform::Clock::Advance(frameTime);
            engine->RunFrame();
        }
    }

    void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

    // False if `done` did not come true within that much game time.
    bool StepUntil(const std::function<bool()>& done, double seconds = 20) {
        for (; seconds > 0 && !done(); seconds -= kFrame) Step();
        return done();
    }

    // A live copy of a template given as text.
    static platform::Node& Make(std::string_view json, platform::Node* parent = nullptr) {
        return platform::Template::Parse(json)->Instantiate(parent);
    }

    TempFolder home;
    platform::EngineConfig config;
    std::optional<platform::Engine> engine;
    bool waitForWork = true;
    int expectedExceptions = 0;

private:
    int exceptionsBefore_ = platform::Log::ExceptionCount();
};

}  // namespace test
