// The first ad network's manager. It keeps one reward video loaded at all times.
#pragma once

#include "ads/ad_collect_manager.h"
#include "core/settings.h"
#include "core/singleton.h"
#include "device/first_ad_network.h"

namespace game {

// The placement ids of the app's account with the network.
struct AdCode {
    // These return references into the current settings and are read anew for each load.
    static const std::string& NativeNannerAdCodeId() { return Settings::Current().net1BannerId; }
    static const std::string& NativeNannerTopAdCodeId() { return Settings::Current().net1TopBannerId; }
    static const std::string& NativeIntersititialAdCodeId() { return Settings::Current().net1InterstitialId; }
    static const std::string& RewardAdCodeId() { return Settings::Current().net1RewardVideoId; }
    static const std::string& FullScreenVideoAdCodeId() { return Settings::Current().net1FullScreenVideoId; }
};

// Writes a native ad's events to the log and keeps no state.
struct NativeAdInteractionListener {
    void OnAdClicked() const;
    void OnAdShow() const;
    void OnAdDismiss() const;
};

// Holds at most one ad of each kind, and a null field means that none is ready. The reward
// callback, Trigger and FinishRewardAd come from the base class.
class AdNet1Manager : public AdCollectManager, public Singleton<AdNet1Manager> {
public:
    void InitAd() { LoadRewardAd(); }
    void ShowAdByType(AdPlayType adSlotType, AdCallback end_back, int banner_type);
    // Drops what is held of that kind.
    void DisposeAds(AdPlayType adSlotType);

    void LoadRewardAd();
    // Replaces the callback of an earlier request.
    void ShowRewardAd(AdCallback end_back);
    void CloseRewardAd(bool isCom);
    void SetRewardVideoData(std::string name, int num, std::string_view id, std::string extra);

    // The router never asks for these kinds.
    void LoadNativeNannerAd();
    void ShowNativeNannerAd();
    void CloseBanner();
    void LoadNativeIntersititialAd();
    void ShowNativeIntersititialAd();
    void LoadFullScreenVideoAd();
    void ShowFullScreenVideoAd(AdCallback end_back);
    void CloseFullScreenAd(bool isCom);

    const DeviceObjectPtr& GetNativeAdManager();

private:
    class RewardVideoAdListener;
    class FullScreenVideoAdListener;
    class NativeAdListener;

    void ShowRewardAd() override;
    // `show` is the method to run once the ad has arrived.
    void LoadNative(net1::AdSlot slot, void (AdNet1Manager::*show)());

    net1::AdLoader adNative;
    // Set by the load listener, emptied by CloseRewardAd and DisposeAds. While it is set,
    // LoadRewardAd refuses to load.
    std::shared_ptr<net1::VideoAd> rewardAd;
    std::shared_ptr<net1::VideoAd> fullScreenVideoAd;
    DeviceObjectPtr mBannerAd;
    DeviceObjectPtr mIntersititialAd;
    // Set together with the helper by GetNativeAdManager and kept from then on.
    DeviceObjectPtr activity;
    DeviceObjectPtr mNativeAdManager;
    // The type asked for last, read again when the banner's load ends.
    int BannerType = kPageBanner;

    // These four go out with the slot of each reward video load.
    std::string rewardName;
    int rewardNum = 0;
    std::string userID;
    std::string mediaExtra;
    // Called at the close of a full-screen video with whether it was watched to the end.
    AdCallback FullScreen_back;
};

}  // namespace game
