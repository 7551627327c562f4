// What a page asks the ad router for.
#pragma once

#include "base/delegate.h"
#include "prelude.h"

namespace game {

enum class AdPlayType {
    ALL = -1,
    Banner,
    InteractionAd,
    Splash,
    CachedSplash,
    Feed,
    RewardVideo,
    FullScreenVideo,
    DrawFeed
};

// The banner types: that of a popup, and that of the main city. The server has a switch for each.
inline constexpr int kPageBanner = 1, kTopBanner = 2;

// Told whether the video was watched to the end.
using AdCallback = Delegate<bool>;

}  // namespace game
