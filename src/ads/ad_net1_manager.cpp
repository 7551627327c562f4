/*
 * Loads and shows the first network's reward video, full-screen video, banner and interstitial.
 * Each load goes out with a listener that stores the loaded ad in the manager, and the show
 * methods work only on a stored ad. When a video closes, its interaction listener calls back into
 * the manager, which passes the result on, drops the used ad and loads the next one. Native ads
 * are instead drawn by a helper on the device, and their load leads straight on to their show.
 */
#include "ads/ad_net1_manager.h"

#include "ads/ad_main.h"
#include "core/debugger.h"
#include "data/app_data.h"
#include "engine/screen.h"

namespace game {
namespace {

using net1::AdSlot;

constexpr const char* kAlreadyLoaded = "广告已经加载";
constexpr const char* kNotLoaded = "请先加载广告";

// Fills in what all kinds of ad share. The callers add the reward data, the orientation or the
// native kind where their ad needs it.
AdSlot Slot(const std::string& placement, int width, int height) {
    return {.placementId = placement, .imageWidth = width, .imageHeight = height, .deepLinks = true};
}

// Logs a video's course under its kind, and tells at its close whether it was watched to the end.
class InteractionListener : public net1::IVideoListener {
public:
    InteractionListener(const char* kind, AdCallback end_back) : kind_(kind), adEnd_back(std::move(end_back)) {}

    void OnAdShow() override { Note("show"); }
    void OnAdVideoBarClick() override { Note("bar click"); }

    void OnVideoComplete() override {
        Note("complete");
        // Has to be set before the close, which passes it on; a video closed early reports false.
        // It is never set back, since each loaded ad gets a listener of its own.
        isCom = true;
    }

    void OnAdClose() override {
        Note("close");
        // Has to stay the last step: the callback makes the manager let go of the ad that holds
        // this listener.
        endback();
    }

protected:
    void Note(std::string_view event) const { Debugger::Log(fmt::format("{} {}", kind_, event)); }

private:
    void endback() const { adEnd_back(isCom); }

    const char* kind_;
    AdCallback adEnd_back;
    bool isCom = false;
};

struct RewardAdInteractionListener : InteractionListener {
    explicit RewardAdInteractionListener(AdCallback end_back) : InteractionListener("rewardVideoAd", end_back) {}

    // Only logged. The ad is dropped at its close, not here.
    void OnVideoError() override { Debugger::LogError("rewardVideoAd error"); }

    // Only the game server grants rewards.
    void OnRewardVerify(bool rewardVerify, int rewardAmount, const std::string& rewardName) override {
        Debugger::Log(fmt::format("verify:{} amount:{} name:{}", rewardVerify, rewardAmount, rewardName));
    }
};

struct FullScreenAdInteractionListener : InteractionListener {
    explicit FullScreenAdInteractionListener(AdCallback end_back)
        : InteractionListener("fullScreenVideoAd", end_back) {}

    void OnVideoError() override { Note("OnVideoError"); }
    void OnSkippedVideo() override { Note("OnSkippedVideo"); }
};

// Follows the download of an advertised app in the log alone; nothing is passed back to the
// manager.
struct AppDownloadListener : net1::IDownloadListener {
    void OnIdle() override {}
    void OnDownloadActive(int64_t, int64_t, Name, Name) override { Debugger::Log("下载中，点击下载区域暂停"); }
    void OnDownloadPaused(int64_t, int64_t, Name, Name) override { Debugger::Log("下载暂停，点击下载区域继续"); }
    void OnDownloadFailed(int64_t, int64_t, Name, Name) override {
        Debugger::LogError("下载失败，点击下载区域重新下载");
    }
    void OnDownloadFinished(int64_t, Name, Name) override { Debugger::Log("下载完成，点击下载区域重新下载"); }
    void OnInstalled(Name, Name) override { Debugger::Log("安装完成，点击下载区域打开"); }
};

// Makes both listeners anew for each ad, so that the watched flag starts out false, and returns
// the ad it was given.
template <class Listener>
std::shared_ptr<net1::VideoAd> WithListeners(std::shared_ptr<net1::VideoAd> ad, AdCallback end_back) {
    ad->listener = std::make_shared<Listener>(std::move(end_back));
    ad->downloadListener = std::make_shared<AppDownloadListener>();
    return ad;
}

}  // namespace

// Takes the result of a reward video load. An error starts no new load; the next attempt to show a
// video does that when it finds none held.
class AdNet1Manager::RewardVideoAdListener : public net1::IRewardLoadListener {
public:
    // A video is loaded before anybody asks to see it, so its close is bound to the manager's
    // CloseRewardAd and not to a caller's callback.
    explicit RewardVideoAdListener(AdNet1Manager& manager)
        : example(manager), end_back(&manager, &AdNet1Manager::CloseRewardAd) {}

    void OnError(int, const std::string& message) override { Debugger::LogError("OnRewardError: " + message); }
    void OnRewardVideoCached() override { Debugger::Log("OnRewardVideoCached"); }

    void OnRewardVideoAdLoad(std::shared_ptr<net1::VideoAd> ad) override {
        Debugger::Log("OnRewardVideoAdLoad");
        example->rewardAd = WithListeners<RewardAdInteractionListener>(ad, end_back);
    }

private:
    Ref<AdNet1Manager> example;
    AdCallback end_back;
};

// The counterpart for full-screen videos, whose close leads to CloseFullScreenAd.
class AdNet1Manager::FullScreenVideoAdListener : public net1::IFullScreenLoadListener {
public:
    explicit FullScreenVideoAdListener(AdNet1Manager& manager)
        : example(manager), end_back(&manager, &AdNet1Manager::CloseFullScreenAd) {}

    void OnError(int, const std::string& message) override { Debugger::LogError("OnFullScreenError: " + message); }
    void OnFullScreenVideoCached() override { Debugger::Log("OnFullScreenVideoCached"); }

    void OnFullScreenVideoAdLoad(std::shared_ptr<net1::VideoAd> ad) override {
        Debugger::Log("OnFullScreenAdLoad");
        example->fullScreenVideoAd = WithListeners<FullScreenAdInteractionListener>(ad, end_back);
    }

private:
    Ref<AdNet1Manager> example;
    AdCallback end_back;
};

// Serves banners and interstitials alike: the callback it is given decides which of them is shown
// after the load. On an error the callback is not run.
class AdNet1Manager::NativeAdListener : public net1::INativeLoadListener {
public:
    NativeAdListener(AdNet1Manager& manager, Delegate<> callBack) : example(manager), CallBack(std::move(callBack)) {}

    void OnError(int, const std::string& message) override { Debugger::LogWarning("OnNativeAdError: " + message); }

    void OnNativeAdLoad(DeviceObjectPtr list, DeviceObjectPtr) override {
        if (list->Call<int>("size") > 0) {
            example->mBannerAd = example->mIntersititialAd = list->Call<DeviceObjectPtr>("get", 0);
        }
        // Runs for an empty list too; the show methods check for themselves whether an ad is held,
        // and log it if not.
        CallBack();
    }

private:
    Ref<AdNet1Manager> example;
    Delegate<> CallBack;
};

void NativeAdInteractionListener::OnAdClicked() const { Debugger::Log("NativeAd click"); }
void NativeAdInteractionListener::OnAdShow() const { Debugger::Log("NativeAd show"); }
void NativeAdInteractionListener::OnAdDismiss() const { Debugger::Log("NativeAd close"); }

// Handles reward videos and banners; other kinds are ignored. `end_back` is used for reward videos
// only.
void AdNet1Manager::ShowAdByType(AdPlayType adSlotType, AdCallback end_back, int banner_type) {
    if (adSlotType == AdPlayType::RewardVideo) {
        CloseBanner();
        ShowRewardAd(std::move(end_back));
    } else if (adSlotType == AdPlayType::Banner) {
        // Kept in a field because the load ends later, and the show needs the type then.
        BannerType = banner_type;
        LoadNativeNannerAd();
    }
}

// Lets go of the held ads without loading new ones. For example, Banner empties mBannerAd alone,
// while ALL empties the four fields. After that a reward video is loaded again only by
// LoadRewardAd.
void AdNet1Manager::DisposeAds(AdPlayType adSlotType) {
    const auto drop = [=](AdPlayType kind, auto& held) {
        if (adSlotType == kind || adSlotType == AdPlayType::ALL) held.reset();
    };
    drop(AdPlayType::RewardVideo, rewardAd);
    drop(AdPlayType::FullScreenVideo, fullScreenVideoAd);
    drop(AdPlayType::Banner, mBannerAd);
    drop(AdPlayType::InteractionAd, mIntersititialAd);
}

// The third argument is ignored: the user id is read from AppData at each call, so a load carries
// the id that is current then.
void AdNet1Manager::SetRewardVideoData(std::string name, int num, std::string_view, std::string extra) {
    rewardName = std::move(name);
    rewardNum = num;
    userID = AppData::user_id;
    mediaExtra = std::move(extra);
}

void AdNet1Manager::LoadRewardAd() {
    // One video is held at a time, so the field must be emptied before the next load.
    if (rewardAd) return Debugger::LogError(kAlreadyLoaded);
    SetRewardVideoData("元宝", 1, "", "text");
    AdSlot slot = Slot(AdCode::RewardAdCodeId(), Screen::Width(), Screen::Height());
    slot.rewardName = rewardName;
    slot.rewardAmount = rewardNum;
    slot.userId = userID;
    slot.mediaExtra = mediaExtra;
    adNative.LoadRewardVideo(slot, std::make_shared<RewardVideoAdListener>(*this));
}

// Keeps the callback and hands over to the base class with the router's current template. The
// showing itself is done by the overload without arguments.
void AdNet1Manager::ShowRewardAd(AdCallback end_back) {
    reward_back = std::move(end_back);
    Trigger(AdMain::Instance().TriggerId);
}

void AdNet1Manager::ShowRewardAd() {
    if (rewardAd) {
        rewardAd->Show();
    } else {
        LoadRewardAd();
        Debugger::LogError(kNotLoaded);
    }
    // With no video held, the load started above has been asked for but not waited for. The router
    // is told of a failure and asks the player to try again later.
    AdMain::Instance().ShowAdAuto(rewardAd != nullptr);
}

// The result is passed on first. The ad must be dropped before LoadRewardAd, which refuses to load
// while one is held.
void AdNet1Manager::CloseRewardAd(bool isCom) {
    FinishRewardAd(isCom);
    rewardAd.reset();
    LoadRewardAd();
}

// Fetches the helper once and keeps it. The activity is filled on the same path, so code that
// passes `activity` to the device has to call this first.
const DeviceObjectPtr& AdNet1Manager::GetNativeAdManager() {
    if (mNativeAdManager) return mNativeAdManager;
    if (!activity) activity = Bridge::CurrentActivity();
    return mNativeAdManager = Bridge::Class(device_class::kNativeAdHelper)->Call<DeviceObjectPtr>("getNativeAdManager");
}

// `show` is run by the listener once the load has succeeded, so a native load always aims at a
// show.
void AdNet1Manager::LoadNative(AdSlot slot, void (AdNet1Manager::*show)()) {
    adNative.LoadNative(slot, std::make_shared<NativeAdListener>(*this, Delegate(this, show)));
}

void AdNet1Manager::LoadNativeNannerAd() {
    if (AdMain::Instance().IsCancelled(BannerType)) return;
    // An ad left from an earlier banner stops the load; CloseBanner empties the field.
    if (mBannerAd) return Debugger::LogError(kAlreadyLoaded);
    LoadNative(Slot(AdCode::NativeNannerTopAdCodeId(), 600, 90), &AdNet1Manager::ShowNativeNannerAd);
}

void AdNet1Manager::ShowNativeNannerAd() {
    // Checked a second time, as the top banner may have been closed while the load ran.
    if (AdMain::Instance().IsCancelled(BannerType)) return;
    if (!mBannerAd) return Debugger::LogError(kNotLoaded);
    // The call to GetNativeAdManager is evaluated before the arguments, so `activity` is already
    // set even on the first use.
    GetNativeAdManager()->Call("showNativeBannerAd", activity, mBannerAd, BannerType);
}

// Fetches the helper if need be, so it can be called before any banner was shown.
void AdNet1Manager::CloseBanner() {
    GetNativeAdManager()->Call("removeBannerView");
    mBannerAd.reset();
}

void AdNet1Manager::LoadNativeIntersititialAd() {
    if (mIntersititialAd) return Debugger::LogError(kAlreadyLoaded);
    AdSlot slot = Slot(AdCode::NativeIntersititialAdCodeId(), 900, 500);
    slot.nativeKind = AdSlot::NativeKind::Interaction;
    LoadNative(slot, &AdNet1Manager::ShowNativeIntersititialAd);
}

void AdNet1Manager::ShowNativeIntersititialAd() {
    if (!mIntersititialAd) return Debugger::LogError(kNotLoaded);
    GetNativeAdManager()->Call("showNativeIntersititialAd", activity, mIntersititialAd);
}

// Unlike a reward video, this may be loaded while one is held; the new ad then replaces the old.
void AdNet1Manager::LoadFullScreenVideoAd() {
    AdSlot slot = Slot(AdCode::FullScreenVideoAdCodeId(), Screen::Width(), Screen::Height());
    slot.orientation = AdSlot::Orientation::Horizontal;
    adNative.LoadFullScreenVideo(slot, std::make_shared<FullScreenVideoAdListener>(*this));
}

// Neither loads nor calls back when no ad is held, so LoadFullScreenVideoAd has to have finished
// before.
void AdNet1Manager::ShowFullScreenVideoAd(AdCallback end_back) {
    FullScreen_back = std::move(end_back);
    if (!fullScreenVideoAd) return Debugger::LogError(kNotLoaded);
    fullScreenVideoAd->Show();
}

void AdNet1Manager::CloseFullScreenAd(bool isCom) {
    FullScreen_back(isCom);
    fullScreenVideoAd.reset();
    LoadFullScreenVideoAd();
}

}  // namespace game
