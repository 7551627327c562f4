// The first advertising network, which comes as an engine plugin. It calls its listeners on the main thread.
#pragma once

#include <memory>
#include <string>

#include "device/bridge.h"

namespace platform::net1 {

struct AdSlot {
    enum class Orientation { Vertical, Horizontal };
    enum class NativeKind { Banner, Interaction };

    std::string placementId;
    int imageWidth = 0, imageHeight = 0;
    bool deepLinks = false;
    Orientation orientation = Orientation::Vertical;

    std::string rewardName;
    int rewardAmount = 0;
    std::string userId, mediaExtra;

    NativeKind nativeKind = NativeKind::Banner;
    int count = 1;
};

// Hears how a video plays. Only a reward video is verified, and only a full-screen one skipped.
class IVideoListener {
public:
    virtual ~IVideoListener() = default;
    virtual void OnAdShow() = 0;
    virtual void OnAdVideoBarClick() = 0;
    virtual void OnAdClose() = 0;
    virtual void OnVideoComplete() = 0;
    virtual void OnVideoError() = 0;
    virtual void OnRewardVerify(bool /*verified*/, int /*amount*/, const std::string& /*name*/) {}
    virtual void OnSkippedVideo() {}
};

// Hears of an app that is fetched from within an ad.
class IDownloadListener {
public:
    using Name = const std::string&;

    virtual ~IDownloadListener() = default;
    virtual void OnIdle() = 0;
    virtual void OnDownloadActive(int64_t totalBytes, int64_t currentBytes, Name file, Name app) = 0;
    virtual void OnDownloadPaused(int64_t totalBytes, int64_t currentBytes, Name file, Name app) = 0;
    virtual void OnDownloadFailed(int64_t totalBytes, int64_t currentBytes, Name file, Name app) = 0;
    virtual void OnDownloadFinished(int64_t totalBytes, Name file, Name app) = 0;
    virtual void OnInstalled(Name file, Name app) = 0;
};

// A loaded video.
class VideoAd {
public:
    VideoAd(AdSlot slot, bool rewarded) : slot_(std::move(slot)), rewarded_(rewarded) {}

    void Show() const;

    std::shared_ptr<IVideoListener> listener;
    std::shared_ptr<IDownloadListener> downloadListener;

private:
    AdSlot slot_;
    bool rewarded_;
};

// A load ends in a later frame, either in OnError or in the listener's own call.
class ILoadListener {
public:
    virtual ~ILoadListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
};

class IRewardLoadListener : public ILoadListener {
public:
    virtual void OnRewardVideoAdLoad(std::shared_ptr<VideoAd> ad) = 0;
    virtual void OnRewardVideoCached() = 0;
};

class IFullScreenLoadListener : public ILoadListener {
public:
    virtual void OnFullScreenVideoAdLoad(std::shared_ptr<VideoAd> ad) = 0;
    virtual void OnFullScreenVideoCached() = 0;
};

class INativeLoadListener : public ILoadListener {
public:
    // The list answers "size" and "get".
    virtual void OnNativeAdLoad(DeviceObjectPtr list, DeviceObjectPtr ad) = 0;
};

class AdLoader {
public:
    void LoadRewardVideo(const AdSlot& slot, std::shared_ptr<IRewardLoadListener> listener) const;
    void LoadFullScreenVideo(const AdSlot& slot, std::shared_ptr<IFullScreenLoadListener> listener) const;
    void LoadNative(const AdSlot& slot, std::shared_ptr<INativeLoadListener> listener) const;
};

// Gives the phone the class that shows this network's native ads.
void AddNativeAdHelper();

}  // namespace platform::net1
