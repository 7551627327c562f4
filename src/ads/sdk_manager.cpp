/*
 * Starts crash reporting and usage tracking, sends device facts to the server and drives the
 * phone's notifications. The upload goes in two steps: a downloaded file of switches says which
 * facts are wanted and where to send them, and SendDeviceInfo then sends just those. For
 * notifications, Init has to fetch the plugin class before Show and Clear have any effect on the
 * phone.
 */
#include "ads/sdk_manager.h"

#include "core/constants.h"
#include "core/debugger.h"
#include "core/file_tools.h"
#include "core/settings.h"
#include "engine/application.h"
#include "engine/register.h"
#include "engine/render/driver.h"
#include "engine/screen.h"
#include "engine/web_request.h"
#include "net/http_manager.h"

namespace platform {
// SendDeviceInfo sends these names, so renaming one changes what the server receives.
ENUM_NAMES(RuntimePlatform, Android, IOS, WindowsPlayer, WindowsEditor, MacPlayer, MacEditor, LinuxPlayer)
}

namespace game {

REGISTER_COMPONENT(SDKManager)

const std::string& CrashSDK::CrashAppID() { return Settings::Current().crashAppId; }

void CrashSDK::crashInit() {
    CrashReporter::Start(CrashAppID(), {.debugMode = true,
                                        .channel = channelId,
                                        .reportFrom = CrashReporter::Severity::Error,
                                        .quitAfterCrash = false});
    CrashReporter::EnableExceptionHandler();
    // Handed over as a function, so the facts are gathered when the reporter asks for them and not
    // at the start.
    CrashReporter::SetExtrasProvider(MyLogCallbackExtrasHandler);
}

CrashReporter::Extras CrashSDK::MyLogCallbackExtrasHandler() {
    CrashReporter::PrintLog(CrashReporter::Severity::Plain, "extra handler");
    CrashReporter::Extras extras{{"ScreenSolution", fmt::format("{}x{}", Screen::Width(), Screen::Height())},
                                 {"deviceModel", DeviceInfo::Model()},
                                 {"deviceName", DeviceInfo::Name()},
                                 {"deviceType", DeviceInfo::Type()},
                                 {"deviceUId", DeviceInfo::UniqueId()},
                                 {"gDId", std::to_string(GraphicsDriver::kDeviceId)},
                                 {"gDName", GraphicsDriver::name},
                                 {"gDVdr", GraphicsDriver::vendor},
                                 {"gDVer", GraphicsDriver::version},
                                 {"gDVdrID", std::to_string(GraphicsDriver::kVendorId)},
                                 {"graphicsMemorySize", std::to_string(GraphicsDriver::kMemoryMegabytes)},
                                 {"systemMemorySize", std::to_string(DeviceInfo::MemoryMegabytes())},
                                 {"engineVersion", Application::EngineVersion()}};
    CrashReporter::PrintLog(CrashReporter::Severity::Info, "Package extra data");
    return extras;
}

const std::string& SDKManager::appKey() { return Settings::Current().trackingAppKey; }

void SDKManager::Trackinginit() {
    // Makes a repeated call harmless: the tracker is started once.
    if (isTrackingInit) return;
    UsageTracker::Start(appKey(), "_default_");
    isTrackingInit = true;
}

Routine SDKManager::UploadDeviceInfo() {
    WebRequest switches(AppConst::WebUrl() + deviceDirName + "/files.txt");
    co_await switches.Done();
    // Without the switches nothing is sent, and there is no second try.
    if (!switches.Error().empty()) {
        Debugger::LogError("获取文件失败！");
        co_return;
    }
    ReadUploadSwitches(switches.Text());
    if (isNeedUp) co_await SendDeviceInfo();
}

void SDKManager::ReadUploadSwitches(std::string_view switches) {
    for (const std::string& line : OperTxtUtils::getTxtListByStr(switches)) {
        const Strings parts = text::Split(line, '=');
        // Skips blank lines and others without a value.
        if (parts.size() < 2) continue;
        const bool on = parts[1] == "true";
        // One true switch is enough: after "DeviceId=true" and "DeviceModel=false" the upload goes
        // out, with the device id alone. A later false does not take it back.
        isNeedUp |= on;
        // The key is matched exactly as spelled here, so the file has to spell it the same way.
        if (parts[0] == "ipAdrees") upLoadIp = parts[1];
        if (parts[0] == "DeviceId") isNeedDeviceId = on;
        if (parts[0] == "DeviceModel") isNeedDeviceModel = on;
        if (parts[0] == "platformId") isNeedPlatformId = on;
    }
}

Routine SDKManager::SendDeviceInfo() const {
    HttpForm facts;
    // The names sent differ from those of the switches: DeviceId asks for device_id.
    if (isNeedDeviceId) facts.emplace_back("device_id", DeviceInfo::UniqueId());
    if (isNeedDeviceModel) facts.emplace_back("device_model", DeviceInfo::Model());
    if (isNeedPlatformId) facts.emplace_back("platformId", EnumName(Application::platform));
    WebRequest upload(HttpConst::WithQuery(upLoadIp, facts));
    // Waiting keeps the request alive until it is done; its outcome is not looked at.
    co_await upload.Done();
}

void AndroidNotify::Init() {
    pluginClass = Bridge::Class(androidname);
    pluginClass->Call("Init", Application::Identifier());
}

void AndroidNotify::Show(const std::string& title, const std::string& context, int seconds) {
    Log::Info(fmt::format("AndroidNotify Show:{}", seconds));
    // Without the plugin only the log line above remains.
    if (pluginClass) pluginClass->Call("ShowNotification", title, context, seconds, true);
}

void AndroidNotify::Clear() {
    if (pluginClass) pluginClass->Call("ClearNotifications");
}

}  // namespace game
