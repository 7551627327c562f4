/*
 * Answers ad requests with placeholder ads. A load waits for the next frame and then reports an
 * error or hands the ad over, as SupplyOf says. Showing a video turns the overlay's events into
 * listener calls, and native ads are shown through a helper object that the phone offers by class
 * name.
 */
#include "device/first_ad_network.h"

#include "device/overlays.h"
#include "device/phone.h"

namespace platform::net1 {
namespace {

constexpr int kNoFill = 1;

// The supply is read when the frame comes, not when the load is asked for.
void Load(std::shared_ptr<ILoadListener> listener, Action deliver) {
    Phone::Get().Soon([=] {
        if (SupplyOf(AdNetwork::First) == AdSupply::Nothing) return listener->OnError(kNoFill, "no ad to show");
        deliver();
    });
}

}  // namespace

void VideoAd::Show() const {
    if (!listener) throw BridgeError("the video has no listener");
    // Shared by two of the callbacks below, so that `closed` knows whether `completed` came first.
    const auto watched = std::make_shared<bool>(false);
    overlays::VideoEvents events;
    // Each callback copies the ad, which keeps the listener alive even if the VideoAd itself goes.
    events.completed = [ad = *this, watched] {
        *watched = true;
        ad.listener->OnVideoComplete();
        if (ad.rewarded_) ad.listener->OnRewardVerify(true, ad.slot_.rewardAmount, ad.slot_.rewardName);
    };
    events.failed = [ad = *this] { ad.listener->OnVideoError(); };
    events.closed = [ad = *this, watched] {
        // A failed video was not watched either, so closing a full-screen one after an error also
        // counts as skipped.
        if (!ad.rewarded_ && !*watched) ad.listener->OnSkippedVideo();
        ad.listener->OnAdClose();
    };
    // The listener hears nothing when another video is already showing.
    if (overlays::PlayVideo(AdNetwork::First, std::move(events))) listener->OnAdShow();
}

void AdLoader::LoadRewardVideo(const AdSlot& slot, std::shared_ptr<IRewardLoadListener> listener) const {
    Load(listener, [=] {
        listener->OnRewardVideoAdLoad(std::make_shared<VideoAd>(slot, true));
        listener->OnRewardVideoCached();
    });
}

void AdLoader::LoadFullScreenVideo(const AdSlot& slot, std::shared_ptr<IFullScreenLoadListener> listener) const {
    Load(listener, [=] {
        listener->OnFullScreenVideoAdLoad(std::make_shared<VideoAd>(slot, false));
        listener->OnFullScreenVideoCached();
    });
}

void AdLoader::LoadNative(const AdSlot& slot, std::shared_ptr<INativeLoadListener> listener) const {
    const auto ad = std::make_shared<DeviceObject>("NativeAd");
    const auto list = std::make_shared<DeviceObject>("List");
    list->Define("size", [count = slot.count] { return count; });
    // Each index gives the same ad.
    list->Define("get", [ad](int) { return ad; });
    Load(listener, [=] { listener->OnNativeAdLoad(list, ad); });
}

void AddNativeAdHelper() {
    const auto helper = std::make_shared<DeviceObject>(device_class::kNativeAdHelper);
    helper->Define("showNativeBannerAd", [](DeviceObjectPtr /*activity*/, DeviceObjectPtr /*ad*/, int /*bannerType*/) {
        // A banner does not close itself on a press; this callback has to remove it.
        overlays::ShowBanner(AdNetwork::First, {.closePressed = [] { overlays::RemoveBanner(AdNetwork::First); }});
    });
    helper->Define("removeBannerView", [] { overlays::RemoveBanner(AdNetwork::First); });
    helper->Define("showNativeIntersititialAd", [](DeviceObjectPtr, DeviceObjectPtr) { overlays::ShowInterstitial(); });
    Phone::Class(device_class::kNativeAdHelper).Define("getNativeAdManager", [helper] { return helper; });
}

}  // namespace platform::net1
