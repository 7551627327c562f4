// The outside services that the game reports to, the distribution channel, and local notifications.
#pragma once

#include <string>

#include "core/component_singleton.h"
#include "device/bridge.h"
#include "device/reporting.h"

namespace game {

struct CrashSDK {
    static constexpr const char* channelId = "TAMSO";
    static const std::string& CrashAppID();

    static void crashInit();
    static void crashUserIdInit(std::string userId) { CrashReporter::SetUserId(std::move(userId)); }
    // The facts about the device that go with every report.
    static CrashReporter::Extras MyLogCallbackExtrasHandler();
};

// Placed in the first scene, it starts usage tracking.
class SDKManager : public ComponentSingleton<SDKManager> {
public:
    static constexpr const char* channelId = "";
    static const std::string& appKey();
    static inline bool isTrackingInit = false;

    static void Trackinginit();
    static constexpr auto TrackingRegister = UsageTracker::Register;
    static constexpr auto TrackingLogin = UsageTracker::Login;
    static constexpr auto TrackingSetEvent = UsageTracker::Event;
    static constexpr auto TrackingSetOrder = UsageTracker::Order;
    static constexpr auto TrackingSetryzf = UsageTracker::Payment;

    static bool IsMin() { return false; }
    static bool IsTest() { return false; }
    static bool IsEditorNet() { return false; }
    static bool IsEditor() { return false; }
    static std::string GetPlatform() { return "ANDROID"; }

    // Crash reporting is CrashSDK's business.
    static void crashInit(std::string_view /*appId*/) {}
    static void crashUserIdInit(std::string_view /*userId*/) {}
    static CrashReporter::Extras MyLogCallbackExtrasHandler() { return {}; }
    // None of the services needs to hear of it.
    static void OnFocusChanged(bool /*hasFocus*/) {}

    // A channel's own login and payment. This build has no channel, so nothing is called and nothing answers.
    static std::string SmallChannelSDK() { return channelId; }
    static bool IsCallAndroid() { return !SmallChannelSDK().empty(); }
    static void LoginSDK() { CallChannel("Login"); }
    static void LoginOut() { CallChannel("logout"); }
    static void LoginExit() { CallChannel("exit"); }
    static void PaySDK(const std::string& args) { CallChannel("Pay", args); }
    static void CreateRoleSDK(const std::string& args) { CallChannel("CreateRole", args); }
    static void EnterGameSDK(const std::string& args) { CallChannel("EnterGame", args); }
    static void UplevelSDK(const std::string& level) { CallChannel("Uplevel", level); }
    static void LoginSuccess(std::string_view /*uidAndtoken*/) {}
    static void LoginFailed() {}
    static void LoginOutSuccess() {}
    static void PaySuccess() {}
    static void PayFailed() {}

    // Asks the resource server whether facts about the device are wanted, and where, and sends them.
    static inline std::string deviceDirName = "DeviceIp";
    Routine UploadDeviceInfo();

private:
    void OnFirstFrame() override { Trackinginit(); }
    void ReadUploadSwitches(std::string_view switches);
    Routine SendDeviceInfo() const;

    static void CallChannel(std::string_view method, const auto&... arguments) {
        if (IsCallAndroid()) Bridge::CurrentActivity()->Call(method, arguments...);
    }

    std::string upLoadIp;
    bool isNeedUp = false;
    bool isNeedDeviceId = false;
    bool isNeedDeviceModel = false;
    bool isNeedPlatformId = false;
};

// Show and Clear reach the phone only after Init.
class AndroidNotify {
public:
    static constexpr const char* androidname = device_class::kNotificationReceiver;

    static void Init();
    static void Show(const std::string& title, const std::string& context, int seconds);
    static void Clear();

private:
    static inline DeviceObjectPtr pluginClass;
};

// The game is not made for iOS.
struct iOSNotify {
    static void NotifyInit() {}
    static void ClearAllNotify() {}
    static void SendLoadNotifyAt(std::string_view /*msg*/) {}
    static void SendLoadNotifyAfter(std::string_view /*msg*/) {}
    static void CleanNotification(int /*id*/) {}
};

}  // namespace game
