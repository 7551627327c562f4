// What the phone draws over the app: placeholder videos and banners, and short notices.
#pragma once

#include <string>

#include "base/delegate.h"

namespace platform {

enum class AdNetwork { First, Second };

// What a network has to offer. Tests change it.
enum class AdSupply { Plenty, Nothing, BrokenVideos };
AdSupply& SupplyOf(AdNetwork network);

namespace overlays {

inline constexpr float kVideoSeconds = 5;

struct VideoEvents {
    Action completed, failed, closed;
};

// Full screen, taking all input, until the player closes it. False when another one is showing.
bool PlayVideo(AdNetwork network, VideoEvents events);
// Takes the video away without a `closed`.
void StopVideo();
bool IsVideoShowing();

struct BannerEvents {
    Action clicked, closePressed;
};

// Along the bottom edge, 80 design units high. Each network has one, which a further call renews.
void ShowBanner(AdNetwork network, BannerEvents events = {});
void RemoveBanner(AdNetwork network);
bool IsBannerShowing(AdNetwork network);

// A card in the middle of the screen, which any tap dismisses.
void ShowInterstitial();

// Slides in at the top and leaves by itself. It takes no input.
void ShowNotice(const std::string& title, const std::string& text);

}  // namespace overlays
}  // namespace platform
