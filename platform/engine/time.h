// Game time, which can be scaled and paused, and real time, which cannot. All in seconds since the engine started.
#pragma once

#include <cstdint>

namespace platform {

class Time {
public:
    static constexpr float kPhysicsStep = 0.02f;
    // A longer frame counts as this long in game time, so a hiccup cannot throw things through walls.
    static constexpr float kLongestFrame = 1.0f / 3;

    // Game time at the start of this frame, and since the last one.
    static double Now() { return now_; }
    static float Delta() { return delta_; }

    // Read from the clock at the moment of the call, on any thread. No two reads give the same value.
    static double RealNow();
    static float RealDelta() { return realDelta_; }

    static uint64_t FrameCount() { return frameCount_; }

    static float Scale() { return scale_; }
    static void SetScale(float scale) { scale_ = scale; }

private:
    friend class Engine;
    static void Reset();
    static void BeginFrame();

    static inline double now_ = 0;
    static inline float delta_ = 0, realDelta_ = 0, scale_ = 1;
    static inline uint64_t frameCount_ = 0;
};

}  // namespace platform
