// Facts about the app and the device it runs on, and quitting.
#pragma once

#include <atomic>
#include <string>

#include "base/delegate.h"

namespace platform {

enum class RuntimePlatform { Android, IOS, WindowsPlayer, WindowsEditor, MacPlayer, MacEditor, LinuxPlayer };
enum class Reachability { NotReachable, MobileData, LocalNetwork };

class Application {
public:
    // A desktop reports itself as a phone, so that it takes the same roads as one. Tests may change both.
    static inline RuntimePlatform platform = RuntimePlatform::Android;
    static inline std::atomic<Reachability> reachability = Reachability::LocalNetwork;

    static bool IsMobile() { return platform == RuntimePlatform::Android || platform == RuntimePlatform::IOS; }
    static bool IsEditor() {
        return platform == RuntimePlatform::WindowsEditor || platform == RuntimePlatform::MacEditor;
    }

    // The installed package, and the folder the app may write to. No trailing "/".
    static const std::string& DataPath() { return dataPath_; }
    static const std::string& PersistentDataPath() { return persistentDataPath_; }
    static std::string StreamingAssetsPath() { return "jar:file://" + dataPath_ + "!/assets"; }

    static const std::string& Identifier() { return identifier_; }
    static std::string EngineVersion() { return "1.0"; }

    // Frames a second; 0 for the display's own rate.
    static inline int targetFrameRate = 0;
    static inline bool runInBackground = false;

    // Shows the address in the player's browser. The window supplies the browser; without one nothing opens.
    static void OpenUrl(const std::string& url) { onOpenUrl(url); }
    static inline Multicast<const std::string&> onOpenUrl;

    // The app ends after this frame.
    static void Quit() { quitRequested_ = true; }
    static bool QuitRequested() { return quitRequested_; }

private:
    friend class Engine;
    static inline std::string dataPath_, persistentDataPath_, identifier_;
    static inline std::atomic<bool> quitRequested_ = false;
};

class DeviceInfo {
public:
    static std::string Model();
    static std::string Name();
    static std::string Type() { return Application::IsMobile() ? "Handheld" : "Desktop"; }
    static std::string OperatingSystem();
    static int MemoryMegabytes();
    static std::string IpAddress();

    // 32 hexadecimal digits, made on first use and kept with the app's data: one home is one device.
    static std::string UniqueId();
};

}  // namespace platform
