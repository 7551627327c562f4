// The second advertising network, which the game reaches only over the bridge. It calls the game's proxies from a
// thread of its own.
#pragma once

namespace platform::net2 {

// Gives the activity "doRefreshBanner" and "doCloseBanner", and the phone the reward-video helper class.
void AddHelpers();

}  // namespace platform::net2
