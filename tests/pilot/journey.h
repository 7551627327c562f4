// The fixture of the tests that play the game, each from an empty home.
#pragma once

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include "pilot/pilot.h"
#include "services/local_services.h"
#include "support/folders.h"

namespace test {

class Journey : public testing::Test {
protected:
    ~Journey() override { Quit(); }

    // Starts the game with `options`, and runs no frame yet.
    Pilot& Launch() { return pilot.emplace(options); }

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
