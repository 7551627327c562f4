// The ad router. Banners go to the second network; reward videos take turns by the server's weights.
#pragma once

#include <vector>

#include "core/singleton.h"
#include "ui/ad_play_type.h"

namespace game {

enum class AdSDKType : int32_t { Net1, Net2, TotleAd };

class AdMain : public Singleton<AdMain> {
public:
    static constexpr int kDefaultTrigger = 21104;

    // Takes the weights, and has both networks load a video.
    void InitAd();
    void InitWeight();
    // Takes one turn of the rotation. The result is whatever number the configuration lists.
    AdSDKType getSDKType();

    // For BaseCtrl::LoadAdByType. `end_back` is called only for a video that was shown, once it is closed.
    void ShowAdByType(AdPlayType adPlayType, AdCallback end_back, int banner_type);
    // The networks tell here whether they could show their video.
    void ShowAdAuto(bool isSuccess, const AdCallback& end_back = {});
    void CloseBanner();

    // A top banner is shown a frame after it is asked for, and only if it has not been closed meanwhile.
    bool IsCancelled(int banner_type) const { return banner_type == kTopBanner && !TopBannerIsOpening; }
    bool TopBannerIsOpening = false;

    // The reward templates that the two networks' videos are announced with.
    int TriggerId = kDefaultTrigger;
    int Net2_TriggerId = kDefaultTrigger;

private:
    int nowIndex = 0;  // turns taken in this cycle
    std::vector<int> ad_weights;
    int64_t totleW = 0;
};

}  // namespace game
