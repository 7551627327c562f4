// Starts and ends the engine, and runs its frames. There is one at a time, on the main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/delegate.h"

namespace platform {

struct EngineConfig {
    std::string packageFolder;
    std::string dataFolder;  // made when missing
    std::string identifier = "app";
    int screenWidth = 750, screenHeight = 1334;
    std::optional<uint64_t> seed;  // by chance when not given
};

// The moments of a frame at which the layers above the engine do their work.
enum class FramePhase {
    Pointer,  // input has been read
    Tweens,   // after the frame hooks
    Layout,   // after the after-frame hooks, before drawing
    Draw,     // whoever has a window or wants a picture
};

class Engine {
public:
    explicit Engine(const EngineConfig& config);
    Engine(const Engine&) = delete;
    // Tells every running component that the app quits, and destroys all nodes.
    ~Engine();

    // The frame is as long as the clock has moved since the last.
    void RunFrame();

    static Multicast<>& At(FramePhase phase);

private:
    void RunPhysics();

    double physicsDebt_ = 0;
};

}  // namespace platform
