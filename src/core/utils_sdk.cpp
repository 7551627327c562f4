// The forwarders of Utils to the outside services.
#include "ads/sdk_manager.h"
#include "core/utils.h"

namespace game {

// These forwarders pass arguments and results through unchanged and keep no state, so any order
// between login, role creation and payment is the caller's to keep.
void Utils::sdkLogin() { SDKManager::LoginSDK(); }
void Utils::sdkLoginOut() { SDKManager::LoginOut(); }
void Utils::sdkLoginExit() { SDKManager::LoginExit(); }
void Utils::sdkPay(const std::string& str) { SDKManager::PaySDK(str); }
void Utils::sdkCreateRole(const std::string& str) { SDKManager::CreateRoleSDK(str); }
void Utils::sdkEnterGame(const std::string& str) { SDKManager::EnterGameSDK(str); }
void Utils::sdkUplevel(const std::string& level) { SDKManager::UplevelSDK(level); }
bool Utils::sdkIsMin() { return SDKManager::IsMin(); }
bool Utils::sdkIsTest() { return SDKManager::IsTest(); }
bool Utils::IsEditorNet() { return SDKManager::IsEditorNet(); }
std::string Utils::GetPlatform() { return SDKManager::GetPlatform(); }

// Unlike the Tracking helpers, whose bodies are empty, these two still call SDKManager.
void Utils::crashInit(std::string_view appId) { SDKManager::crashInit(appId); }
void Utils::crashUserIdInit(std::string_view userId) { SDKManager::crashUserIdInit(userId); }

void Utils::NotifyInit() { AndroidNotify::Init(); }
void Utils::ClearAllNotify() { AndroidNotify::Clear(); }
// Goes to iOSNotify, while its neighbours go to AndroidNotify; the platform is not tested here.
void Utils::SendLoadNotifyAfter(std::string_view msg) { iOSNotify::SendLoadNotifyAfter(msg); }

void Utils::SendAndroidNotify(const std::string& title, const std::string& context, int seconds) {
    // Only the delay is logged; the title and text stay out of the log.
    Log::Info(fmt::format("seconds:{}", seconds));
    AndroidNotify::Show(title, context, seconds);
}

}  // namespace game
