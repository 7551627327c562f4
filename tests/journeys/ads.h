// What a player does with the reward video that a page has asked for. Both throw when none comes.
#pragma once

#include "pilot/pilot.h"

namespace test {

inline void WatchVideo(Pilot& pilot) {
    pilot.Tap("Phone/claim");
    pilot.Step(10);
}

inline void SkipVideo(Pilot& pilot) {
    pilot.Tap("Phone/status/countdown");  // waits for the video; a banner has a "close" too
    pilot.Tap(pilot.Sees("video_first/close") ? "video_first/close" : "video_second/close");
    pilot.Step(10);
}

}  // namespace test
