/*
 * Answers time queries from the system's clocks or, once MakeVirtual has run, from a start time
 * plus the nanoseconds that Advance has added. Steady and calendar time then share one counter, so
 * they move together. The day and zone calls work on the moment passed in, not on the current
 * time.
 */
#include "base/clock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

namespace platform {
namespace {

using std::chrono::duration;
using std::chrono::duration_cast;
using std::chrono::milliseconds;

std::atomic<bool> isVirtual = false;
std::atomic<int64_t> virtualStartMilliseconds = 0;
std::atomic<int64_t> virtualNanoseconds = 0;

}  // namespace

double Clock::Steady() {
    if (isVirtual) return static_cast<double>(virtualNanoseconds) * 1e-9;
    return duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int64_t Clock::UnixMilliseconds() {
    if (isVirtual) return virtualStartMilliseconds + virtualNanoseconds / 1'000'000;
    return duration_cast<milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

int64_t Clock::UnixSeconds() { return UnixMilliseconds() / 1000; }

int Clock::ZoneOffset(int64_t unixSeconds) {
    const time_t moment = unixSeconds;
    tm local{};
    static std::mutex zoneLock;
    const std::scoped_lock lock(zoneLock);
    // localtime_r need not read the zone setting again, so tzset does it on each call.
    tzset();
    return localtime_r(&moment, &local) ? static_cast<int>(local.tm_gmtoff) : 0;
}

int64_t Clock::LocalDay(int64_t unixSeconds) {
    constexpr int64_t kSecondsPerDay = 24 * 60 * 60;
    const int64_t local = unixSeconds + ZoneOffset(unixSeconds);
    // Division truncates toward zero, so a negative remainder takes off one more day: local second
    // -1 gives 0 - 1 = -1.
    return local / kSecondsPerDay - (local % kSecondsPerDay < 0 ? 1 : 0);
}

void Clock::MakeVirtual(int64_t unixSeconds) {
    virtualStartMilliseconds = unixSeconds * 1000;
    virtualNanoseconds = 0;
    // Set last, so that a thread that first sees the flag finds the start and counter ready.
    isVirtual = true;
}

bool Clock::IsVirtual() { return isVirtual; }

void Clock::Advance(double seconds) { virtualNanoseconds += std::llround(seconds * 1e9); }

}  // namespace platform

#ifdef __SANITIZE_THREAD__
// libzip asks for the time zone, which the C library guards with a lock that the thread sanitizer cannot see.
extern "C" const char* __tsan_default_suppressions() { return "race:tzset_internal\nrace:libzip.so\n"; }
#endif
