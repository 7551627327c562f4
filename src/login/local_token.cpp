/*
 * Settles the user name for this device, taking the stored one first, then the login id, then the
 * device's unique id, and stores a newly found name for later starts.
 */
#include "login/local_token.h"

#include "core/debugger.h"
#include "core/utils.h"
#include "data/app_data.h"
#include "device/bridge.h"
#include "engine/application.h"

namespace game {

void LocalToken::SetUserName() {
    constexpr const char* kKey = "deviceUniqueId";
    std::string name = Utils::GetString(kKey);
    if (name.empty()) {
        name = getLoginId();
        if (name.empty()) name = DeviceInfo::UniqueId();
        Utils::SetString(kKey, name);
    }
    AppData::SetUserName(name);
}

std::string LocalToken::getLoginId() try {
    return Bridge::Class(device_class::kDeviceIdStore)->Call<std::string>("GetIdStr");
} catch (const BridgeError& error) {
    // The empty result sends SetUserName on to the unique id.
    Debugger::LogWarning(error.what());
    return "";
}

void LocalToken::SaveLoginId(const std::string& token) {
    Bridge::Class(device_class::kDeviceIdStore)->Call("SaveId", token);
}

}  // namespace game
