/*
 * Banner and reward-video requests come in through functions defined on bridge objects and end in
 * one Network on the phone's node. Network asks the overlays to show the ad, then queues the
 * listener's callbacks, and its own thread takes them off the queue in order. The queue is guarded
 * by a mutex; loaded_ is not, and the thread's own code leaves it alone.
 */
#include "device/second_ad_network.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "base/in_flight.h"
#include "device/overlays.h"
#include "device/phone.h"

namespace platform::net2 {
namespace {

// ShowVideo returns the first three; the other two reach the listener inside an AdError.
constexpr int kShown = 0, kNotLoaded = 1, kBusy = 2;
constexpr int kNoFill = 10, kPlaybackFailed = 11;

class Network : public Component {
public:
    static Network& Get() { return Phone::Get().GetNode().GetOrAdd<Network>(); }

    void RefreshBanner(DeviceObjectPtr listener) {
        if (SupplyOf(AdNetwork::Second) == AdSupply::Nothing) return Fail(listener, "onNoAD", kNoFill, "no ad to show");
        // The handlers hold the listener and look the network up when they run, so they keep no
        // pointer to this object.
        overlays::ShowBanner(AdNetwork::Second, {.clicked = [=] { Get().Tell(listener, {"onADClicked"}); },
                                                 .closePressed = [=] { Get().Tell(listener, {"onADClosed"}); }});
        Tell(listener, {"onADReceive", "onADExposure"});
    }

    void LoadVideo(DeviceObjectPtr listener) {
        // Cleared before the supply is checked, so a failed load also gives up a video loaded
        // earlier.
        loaded_ = nullptr;
        if (SupplyOf(AdNetwork::Second) == AdSupply::Nothing)
            return Fail(listener, "onError", kNoFill, "no ad to show");
        loaded_ = listener;
        Tell(listener, {"onADLoad", "onVideoCached"});
    }

    int ShowVideo() {
        const DeviceObjectPtr listener = loaded_;
        if (!listener) return kNotLoaded;
        overlays::VideoEvents events;
        events.completed = [=] { Get().Tell(listener, {"onReward", "onVideoComplete"}); };
        events.closed = [=] { Get().Tell(listener, {"onADClose"}); };
        events.failed = [=] {
            overlays::StopVideo();
            Get().Fail(listener, "onError", kPlaybackFailed, "the video cannot be played");
        };
        // When busy, the video stays loaded and can be shown later. Once shown it is used up, and
        // a second call returns kNotLoaded until the next load.
        if (!overlays::PlayVideo(AdNetwork::Second, std::move(events))) return kBusy;
        loaded_ = nullptr;
        Tell(listener, {"onADShow", "onADExpose"});
        return kShown;
    }

    std::string Status() const { return loaded_ ? "a video is loaded" : "no video is loaded"; }

private:
    // The names wait in the queue as bare pointers, so pass string literals. One Tell is one
    // queued action, and no other callback comes between its methods.
    void Tell(DeviceObjectPtr listener, std::vector<const char*> methods) {
        Post([=] {
            for (const char* method : methods) listener->Call(method);
        });
    }

    void Fail(DeviceObjectPtr listener, const char* method, int code, std::string message) {
        const auto error = std::make_shared<DeviceObject>("AdError");
        error->Define("getErrorCode", [=] { return code; });
        error->Define("getErrorMsg", [=] { return message; });
        Post([=] { listener->Call(method, error); });
    }

    void Post(Action call) {
        const std::lock_guard hold(guard_);
        // The token is made at posting and lives as long as the action, so it covers the wait in
        // the queue as well as the call.
        calls_.push_back([call, underWay = InFlight::Begin()] { call(); });
        posted_.notify_one();
    }

    void Work(const std::stop_token& stop) {
        while (const Action call = Next(stop)) Guarded(call);
    }

    Action Next(const std::stop_token& stop) {
        std::unique_lock hold(guard_);
        // After a stop request the wait still returns true while calls are queued, so the thread
        // empties the queue before an empty Action ends Work. The lock is gone before the call
        // runs, so a listener may cause new posts.
        if (!posted_.wait(hold, stop, [this] { return !calls_.empty(); })) return {};
        Action call = std::move(calls_.front());
        calls_.pop_front();
        return call;
    }

    DeviceObjectPtr loaded_;  // the listener of the video that is ready to show

    std::mutex guard_;
    std::condition_variable_any posted_;
    std::deque<Action> calls_;
    // Declared last, so that it starts after the queue and its guards exist, and is stopped and
    // joined before they are destroyed.
    std::jthread thread_{[this](const std::stop_token& stop) { Work(stop); }};
};

// Checked on the caller's side, so that the error reaches the caller and not the network's thread.
DeviceObjectPtr Required(DeviceObjectPtr listener) {
    if (!listener) throw BridgeError("the listener is null");
    return listener;
}

}  // namespace

void AddHelpers() {
    using Id = const std::string&;
    Phone::Activity()->Define("doRefreshBanner", [](Id /*app*/, Id /*placement*/, DeviceObjectPtr listener) {
        Network::Get().RefreshBanner(Required(listener));
    });
    Phone::Activity()->Define("doCloseBanner", [] { overlays::RemoveBanner(AdNetwork::Second); });

    const auto helper = std::make_shared<DeviceObject>(device_class::kRewardVideoHelper);
    // The ids are ignored. The result is 0 even when there is no ad; the listener hears the
    // outcome.
    helper->Define("LoadRewardVideoAd", [](Id /*app*/, Id /*placement*/, DeviceObjectPtr listener) {
        Network::Get().LoadVideo(Required(listener));
        return 0;
    });
    helper->Define("ShowRewardVideoAd", [] { return Network::Get().ShowVideo(); });

    DeviceObject& statics = Phone::Class(device_class::kRewardVideoHelper);
    statics.Define("GetInstance", [helper] { return helper; });
    statics.Define("GetVideoMsg", [] { return Network::Get().Status(); });
}

}  // namespace platform::net2
