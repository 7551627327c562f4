/*
 * Advances scaled game time once per frame, beside a steady clock that may be read at any moment.
 */
#include "engine/time.h"

#include <algorithm>
#include <atomic>

#include "base/clock.h"

namespace platform {
namespace {

std::atomic<double> startedAt = 0;
std::atomic<double> lastRead = 0;
double frameBeganAt = 0;

}  // namespace

double Time::RealNow() {
    constexpr double kTick = 1e-8;
    const double now = Clock::Steady() - startedAt;
    double last = lastRead, next;
    // Reads closer together than 1e-8 s still differ; a thread that loses the exchange gets the
    // newer last and retries.
    do next = std::max(now, last + kTick);
    while (!lastRead.compare_exchange_weak(last, next));
    return next;
}

void Time::Reset() {
    startedAt = frameBeganAt = Clock::Steady();
    lastRead = now_ = delta_ = realDelta_ = 0;
    scale_ = 1;
    frameCount_ = 0;
}

void Time::BeginFrame() {
    const double clock = Clock::Steady();
    realDelta_ = static_cast<float>(clock - frameBeganAt);
    frameBeganAt = clock;
    // The cap comes before the scale: a 2 s frame at scale 0.5 adds 1/6 s.
    delta_ = std::min(realDelta_, kLongestFrame) * scale_;
    now_ += delta_;
    ++frameCount_;
}

}  // namespace platform
