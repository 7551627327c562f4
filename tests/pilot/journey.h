// The fixture of the tests that play the game, each from an empty home.
#pragma once

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include "pilot/pilot.h"
#include "services/local_services.h"
#include "support/folders.h"
#include "ui/text_tips.h"

namespace test {

class Journey : public testing::Test {
protected:
    ~Journey() override { Quit(); }

    // Starts the game with `options`, and runs no frame yet.
    Pilot& Launch() { return pilot.emplace(options); }

    // Launches and plays up to the main city. A new role has done the guide and signed in today, unless `prepare`
    // says otherwise.
    Pilot& StartInCity(std::function<void(services::Role&)> prepare = {}) {
        Launch().Services().PrepareNewRoles([prepare](services::Role& role) {
            SkipIntroductions(role);
            if (prepare) prepare(role);
        });
        WaitForCity();
        return *pilot;
    }

    // Until the loading page has gone and any entry popup has opened.
    void WaitForCity() {
        pilot->WaitForPage("MainCityView");
        pilot->StepUntil([&] { return !pilot->IsOpen("LoadingView"); });
        pilot->StepSeconds(0.5);
    }

    // No exception may have reached the engine.
    void Quit() {
        pilot.reset();
        EXPECT_EQ(Log::ExceptionCount(), 0);
    }

    // Plays a sitting in a child process, since the game starts once to a process. Call it before Launch.
    void EarlierSitting(const std::function<void()>& play) {
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            EXPECT_NO_THROW(play());
            Quit();
            std::fflush(nullptr);
            _exit(HasFailure());
        }
        int status = -1;
        waitpid(child, &status, 0);
        ASSERT_EQ(status, 0) << "the earlier sitting failed";
    }

    TempFolder home;
    game::Options options{.home = home.Path()};
    std::optional<Pilot> pilot;
};

}  // namespace test
