/*
 * Prints a line to stderr, stamped with steady-clock milliseconds; only differences between stamps
 * mean anything.
 */
#pragma once
#include <chrono>
#include <cstdio>
#include <string>
inline void QTrace(const std::string& s) {
    std::fprintf(stderr, "T %.1f %s\n", std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count(), s.c_str());
}
