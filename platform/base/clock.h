// The one clock of the process. Tests and the pilot make it virtual and move it by hand. Safe on any thread.
#pragma once

#include <cstdint>

namespace platform {

class Clock {
public:
    // Seconds on a scale that never jumps; only differences mean anything.
    static double Steady();

    // Calendar time since 1970-01-01 00:00 UTC.
    static int64_t UnixMilliseconds();
    static int64_t UnixSeconds();

    // The device's zone at that moment, in seconds east of UTC.
    static int ZoneOffset(int64_t unixSeconds);
    // The day of that moment on the device's calendar, counted from 1970-01-01. Two moments fall on the same local
    // day when their days are equal.
    static int64_t LocalDay(int64_t unixSeconds);

    // Stops the clock at the given calendar time; from then on only Advance moves it.
    static void MakeVirtual(int64_t unixSeconds);
    static bool IsVirtual();
    static void Advance(double seconds);
};

}  // namespace platform
