// The second ad network's two listener interfaces, and the proxies through which the phone calls them.
#pragma once

#include "device/bridge.h"
#include "prelude.h"

namespace game {

// An `adError` answers "getErrorCode" and "getErrorMsg".
class IBannerADListener {
public:
    // Virtual because the proxy owns its listener through this interface and deletes it that way.
    virtual ~IBannerADListener() = default;
    virtual void onNoAD(DeviceObjectPtr adError) = 0;
    virtual void onADReceive() = 0;
    virtual void onADExposure() = 0;
    virtual void onADClosed() = 0;
    virtual void onADClicked() = 0;
    virtual void onADLeftApplication() = 0;
    virtual void onADOpenOverlay() = 0;
    virtual void onADCloseOverlay() = 0;
};

class INet2RewardVideoAdListener {
public:
    virtual ~INet2RewardVideoAdListener() = default;
    virtual void onADClick() = 0;
    virtual void onADClose() = 0;
    virtual void onADExpose() = 0;
    virtual void onADLoad() = 0;
    virtual void onADShow() = 0;
    virtual void onError(DeviceObjectPtr adError) = 0;
    virtual void onReward() = 0;
    virtual void onVideoCached() = 0;
    virtual void onVideoComplete() = 0;
};

// Turns the calls that the phone makes by name into virtual calls on a C++ listener. A derived
// class gives the name of the interface and forwards each of its methods in the constructor.
template <class Listener>
class ForwardingProxy : public DeviceProxy {
protected:
    // Takes over the listener, which then lives exactly as long as the proxy.
    ForwardingProxy(const char* interface, std::unique_ptr<Listener> target)
        : DeviceProxy(interface), listener(std::move(target)) {}

    template <class... Args>
    void Forward(const char* name, void (Listener::*method)(Args...)) {
        // The argument types are deduced from the method: onNoAD gives a handler with one
        // DeviceObjectPtr, onADReceive one without arguments. The handler keeps a bare `this`, so
        // it must not outlive the proxy.
        Define(name, [this, method](Args... args) { ((*listener).*method)(args...); });
    }

private:
    // Being a const unique_ptr, it also keeps the proxy from being copied or moved, which would
    // leave the handlers pointing at the old object.
    const std::unique_ptr<Listener> listener;
};

// The names are plain strings that the compiler does not check against the phone's interface, so a
// new event needs both a method above and a line here.
struct BannerADListener : ForwardingProxy<IBannerADListener> {
    explicit BannerADListener(std::unique_ptr<IBannerADListener> target)
        : ForwardingProxy("BannerADListener", std::move(target)) {
        Forward("onNoAD", &IBannerADListener::onNoAD);
        Forward("onADReceive", &IBannerADListener::onADReceive);
        Forward("onADExposure", &IBannerADListener::onADExposure);
        Forward("onADClosed", &IBannerADListener::onADClosed);
        Forward("onADClicked", &IBannerADListener::onADClicked);
        Forward("onADLeftApplication", &IBannerADListener::onADLeftApplication);
        Forward("onADOpenOverlay", &IBannerADListener::onADOpenOverlay);
        Forward("onADCloseOverlay", &IBannerADListener::onADCloseOverlay);
    }
};

// The interface name on the phone lacks the prefix that the C++ types carry.
struct Net2RewardVideoADListener : ForwardingProxy<INet2RewardVideoAdListener> {
    explicit Net2RewardVideoADListener(std::unique_ptr<INet2RewardVideoAdListener> target)
        : ForwardingProxy("RewardVideoADListener", std::move(target)) {
        Forward("onADClick", &INet2RewardVideoAdListener::onADClick);
        Forward("onADClose", &INet2RewardVideoAdListener::onADClose);
        Forward("onADExpose", &INet2RewardVideoAdListener::onADExpose);
        Forward("onADLoad", &INet2RewardVideoAdListener::onADLoad);
        Forward("onADShow", &INet2RewardVideoAdListener::onADShow);
        Forward("onError", &INet2RewardVideoAdListener::onError);
        Forward("onReward", &INet2RewardVideoAdListener::onReward);
        Forward("onVideoCached", &INet2RewardVideoAdListener::onVideoCached);
        Forward("onVideoComplete", &INet2RewardVideoAdListener::onVideoComplete);
    }
};

}  // namespace game
