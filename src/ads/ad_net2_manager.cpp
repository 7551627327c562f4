/*
 * Shows the second network's banner and reward video through objects on the device, reached over
 * the bridge. AdNet2Manager passes the router's requests on to Net2Banner and Net2RewardVideo, and
 * the network's events come back through proxies to the listeners defined here. The reward video
 * runs in a circle of load, show, close and load again. An error leads back to the load after a
 * second.
 */
#include "ads/ad_net2_manager.h"

#include <utility>

#include "ads/ad_main.h"
#include "ads/net2_listeners.h"
#include "core/debugger.h"
#include "core/delay_to_invoke.h"

namespace game {
namespace {

void LogAdError(DeviceObject& adError) {
    Debugger::LogError("广告流程出错:code:{0};msg:{1}", adError.Call<int>("getErrorCode"),
                       adError.Call<std::string>("getErrorMsg"));
}

}  // namespace

void AdNet2Manager::InitAd() { Net2RewardVideo::Instance().LoadRewardVideo(); }

void AdNet2Manager::ShowAdByType(AdPlayType adSlotType, AdCallback end_back, int banner_type) {
    if (adSlotType == AdPlayType::RewardVideo) {
        // Goes through the router, which also cancels a top banner still waiting to appear.
        AdMain::Instance().CloseBanner();
        ShowRewardAd(std::move(end_back));
    } else if (adSlotType == AdPlayType::Banner) {
        Net2Banner::Instance().Load(banner_type);
    }
}

void AdNet2Manager::ShowRewardAd(AdCallback end_back) {
    reward_back = std::move(end_back);
    Trigger(AdMain::Instance().Net2_TriggerId);
}

void AdNet2Manager::ShowRewardAd() {
    // FinishRewardAd receives the watched flag when the video closes.
    Net2RewardVideo::Instance().ShowRewardVideo({this, &AdNet2Manager::FinishRewardAd});
}

class Net2Banner::net2BannerAdListener : public IBannerADListener {
    void onNoAD(DeviceObjectPtr adError) override { LogAdError(*adError); }
    void onADReceive() override { Debugger::Log("banner received"); }
    void onADExposure() override { Debugger::Log("banner exposed"); }
    void onADClicked() override { Debugger::Log("banner clicked"); }
    void onADLeftApplication() override { Debugger::Log("banner left the app"); }
    void onADOpenOverlay() override { Debugger::Log("banner overlay opened"); }
    void onADCloseOverlay() override { Debugger::Log("banner overlay closed"); }

    void onADClosed() override {
        Instance().Close();
        Debugger::Log("banner closed");
    }
};

void Net2Banner::Load(int banner_type) {
    if (AdMain::Instance().IsCancelled(banner_type)) return;
    const auto proxy = std::make_shared<BannerADListener>(std::make_unique<net2BannerAdListener>());
    // The banner calls are methods of the current activity itself, which is fetched once, when
    // this singleton is made.
    if (adBanner) adBanner->Call("doRefreshBanner", Net2AdId::appId(), Net2AdId::BannerId(), proxy);
}

void Net2Banner::Close() {
    if (adBanner) adBanner->Call("doCloseBanner");
}

// One for each video loaded.
class Net2RewardVideo::net2RewardVideoAdListener : public INet2RewardVideoAdListener {
    void onADClick() override {}
    void onADExpose() override {}
    void onReward() override {}  // only the game server grants rewards
    void onADLoad() override { Loaded("广告加载成功，可在此回调后进行广告展示"); }
    void onVideoCached() override { Loaded("视频素材缓存成功，可在此回调后进行广告展示"); }
    void onADShow() override { Debugger::Log("激励视频广告页面展示"); }

    void onVideoComplete() override {
        isCom = true;
        Debugger::Log("激励视频播放完毕");
    }

    void onADClose() override {
        Debugger::Log("激励视频广告被关闭");
        // The video is used up, so the flag falls before the callback runs.
        Instance().isLoad = false;
        Instance().CloseVideo(isCom);
    }

    // One retry waits at a time, or each refused show would add a loop of its own.
    void onError(DeviceObjectPtr adError) override {
        LogAdError(*adError);
        Common::act->RemoveDEvent(Instance().retry_);
        Instance().retry_ = Common::act->DelayToInvokeNoGcDo([] { Instance().LoadRewardVideo(); }, 1.0f);
    }

    static void Loaded(std::string_view note) {
        // Set by whichever of the two events comes first; the other merely sets it again.
        Instance().isLoad = true;
        Debugger::Log(note);
    }

    // Starts out false for each video, since LoadRewardVideo makes a new listener every time.
    bool isCom = false;
};

DeviceObject& Net2RewardVideo::Helper() {
    if (!adRewardVideo) {
        adRewardVideo = Bridge::Class(device_class::kRewardVideoHelper)->Call<DeviceObjectPtr>("GetInstance");
    }
    return *adRewardVideo;
}

void Net2RewardVideo::LoadRewardVideo() {
    isLoad = false;
    const auto proxy = std::make_shared<Net2RewardVideoADListener>(std::make_unique<net2RewardVideoAdListener>());
    Helper().Call("LoadRewardVideoAd", Net2AdId::appId(), Net2AdId::RewardVideoCode(), proxy);
}

void Net2RewardVideo::ShowRewardVideo(AdCallback end_back) {
    // Only a note: the show is tried all the same, and the helper's result decides.
    if (!isLoad) Debugger::Log("视频尚未加载完成");
    // Stored before the show, so that it is in place when the close arrives.
    EndBack = std::move(end_back);
    const int result = Helper().Call<int>("ShowRewardVideoAd");
    Debugger::Log(fmt::format("isSuccess:{}", result));
    // 0 means shown. Any other result starts a new load, and the router asks the player to try
    // later.
    if (result != 0) LoadRewardVideo();
    AdMain::Instance().ShowAdAuto(result == 0);
}

void Net2RewardVideo::CloseVideo(bool isCom) {
    // The field is emptied before the call, so a callback runs once, and one stored by a new show
    // from inside it is not wiped afterwards.
    std::exchange(EndBack, {})(isCom);
    LoadRewardVideo();
}

void Net2RewardVideo::GetMsg() {
    // Asks the class and not the helper instance, so it needs no earlier load.
    Debugger::LogError(Bridge::Class(device_class::kRewardVideoHelper)->Call<std::string>("GetVideoMsg"));
}

}  // namespace game
