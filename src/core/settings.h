// What differs between one deployment and the next: addresses, secrets, and the app's ids with outside services.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/reflect.h"
#include "prelude.h"

namespace game {

struct SettingsError : std::runtime_error {
    using runtime_error::runtime_error;
};

struct Settings {
    std::string webApiUrl;    // ends in "/api/v1/"
    std::string resourceUrl;  // ends in "/"
    std::string signSecret;   // 32 hex digits
    int32_t checkConstant = 0;

    // The rest is optional.
    std::string caFile;  // a further trusted certificate
    std::string net1BannerId, net1TopBannerId, net1InterstitialId, net1RewardVideoId, net1FullScreenVideoId;
    std::string net2AppId, net2RewardVideoId, net2BannerId;
    std::string crashAppId;      // 10 hex digits
    std::string trackingAppKey;  // 32 hex digits

    FIELDS(Settings, webApiUrl, resourceUrl, signSecret, checkConstant, caFile, net1BannerId, net1TopBannerId,
           net1InterstitialId, net1RewardVideoId, net1FullScreenVideoId, net2AppId, net2RewardVideoId, net2BannerId,
           crashAppId, trackingAppKey)

    // Both throw a SettingsError of one line that names the setting at fault, never its value.
    static Settings Parse(std::string_view json);
    // A relative `caFile` is taken from the file's folder.
    static Settings Load(const std::string& path);

    // Set before the game starts; read from any thread after that.
    static const Settings& Current();
    static void SetCurrent(Settings settings);
};

}  // namespace game
