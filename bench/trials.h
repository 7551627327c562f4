// The measurements. Each trial runs in a process of its own, since the game starts once to a process.
#pragma once

#include <map>
#include <string>

namespace bench {

// Times are milliseconds and sizes megabytes.
using Readings = std::map<std::string, double>;

// A trial is given a scratch folder, which the trials of one run share.
using Trial = Readings (*)(const std::string& folder);
const std::map<std::string, Trial>& Trials();

// What the trial "race_stages" leaves in its folder: the wall time of each frame of its drives, one a line.
inline constexpr const char* kRaceFramesFile = "race_frames.txt";

// On a scale that all processes share.
double Milliseconds();

}  // namespace bench
