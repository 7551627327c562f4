// The names under which the app's own classes on the phone are reached.
#pragma once

namespace platform::device_class {

inline constexpr const char* kAssetReader = "com.orbek.assetloadsdk.AssetLoad";
inline constexpr const char* kInstaller = "com.zizIzeve.engineplugin.InstallAPK";
inline constexpr const char* kDeviceIdStore = "com.zizIzeve.engineplugin.GetDeviceId";
inline constexpr const char* kNotificationReceiver = "com.zizIzeve.engineplugin.NotificationReceiver";
inline constexpr const char* kNativeAdHelper = "com.zizIzeve.engineplugin.NativeAdManager";
inline constexpr const char* kRewardVideoHelper = "com.zizIzeve.engineplugin.RewardVideoHelper";

}  // namespace platform::device_class
