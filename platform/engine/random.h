// The game's one source of chance. Main thread only.
#pragma once

#include <cstdint>

namespace platform {

// Small, quick and the same on every machine. What is only for show (particles) keeps a generator of its own.
class Generator {
public:
    explicit Generator(uint64_t seed) : state_(seed) {}

    uint64_t Next() {
        uint64_t z = state_ += 0x9E3779B97F4A7C15;
        z = (z ^ z >> 30) * 0xBF58476D1CE4E5B9;
        z = (z ^ z >> 27) * 0x94D049BB133111EB;
        return z ^ z >> 31;
    }

    // From 0 up to, not including, 1.
    float Value() { return static_cast<float>(Next() >> 40) / (1 << 24); }
    float Range(float from, float to) { return from + (to - from) * Value(); }

    // Includes `from` and excludes `to`, whichever is larger; `from` when they are equal.
    int Range(int from, int to) {
        const int64_t span = int64_t{to} - from;
        return span == 0 ? from
                         : static_cast<int>(from + (span > 0 ? 1 : -1) * (static_cast<int64_t>(Next() >> 1) % span));
    }

private:
    uint64_t state_;
};

class Random {
public:
    static void Seed(uint64_t seed) { generator_ = Generator(seed); }
    static float Value() { return generator_.Value(); }
    static float Range(float from, float to) { return generator_.Range(from, to); }
    static int Range(int from, int to) { return generator_.Range(from, to); }

private:
    static inline Generator generator_{0};
};

}  // namespace platform
