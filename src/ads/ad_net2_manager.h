// The second ad network's manager, with its banner and its reward video. The network is reached over the bridge, whose
// proxies bring its callbacks to the main thread.
#pragma once

#include "ads/ad_collect_manager.h"
#include "core/settings.h"
#include "core/singleton.h"
#include "device/bridge.h"

namespace game {

// The ids of the app's account with the network.
struct Net2AdId {
    static const std::string& appId() { return Settings::Current().net2AppId; }
    static const std::string& RewardVideoCode() { return Settings::Current().net2RewardVideoId; }
    static const std::string& BannerId() { return Settings::Current().net2BannerId; }
};

class AdNet2Manager : public AdCollectManager, public Singleton<AdNet2Manager> {
public:
    void InitAd();
    void ShowAdByType(AdPlayType adSlotType, AdCallback end_back, int banner_type);
    void ShowRewardAd(AdCallback end_back);

private:
    void ShowRewardAd() override;
};

class Net2Banner : public Singleton<Net2Banner> {
public:
    void Load(int banner_type);
    void Close();

private:
    class net2BannerAdListener;

    const DeviceObjectPtr adBanner = Bridge::CurrentActivity();
};

class Net2RewardVideo : public Singleton<Net2RewardVideo> {
public:
    void LoadRewardVideo();
    // `end_back` is called when the video closes, if it could be shown.
    void ShowRewardVideo(AdCallback end_back);
    void CloseVideo(bool isCom);
    static void GetMsg();

private:
    class net2RewardVideoAdListener;

    DeviceObject& Helper();

    DeviceObjectPtr adRewardVideo;
    AdCallback EndBack;
    bool isLoad = false;
    int retry_ = 0;  // the delayed load after an error
};

}  // namespace game
