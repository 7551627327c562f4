// The three reporting services. Their reports go to the phone's journals "crashes", "usage" and "attribution".
#pragma once

#include <functional>
#include <string>

#include "base/ordered_map.h"
#include "engine/component.h"
#include "engine/log.h"

namespace platform {

class CrashReporter {
public:
    enum class Severity { Plain, Info, Warning, Error, Exception };
    using Extras = OrderedMap<std::string, std::string>;

    struct Options {
        bool debugMode = false;  // keeps the service's own log lines with each report
        std::string channel, version, user;
        int delayMilliseconds = 0;
        Severity reportFrom = Severity::Exception;
        bool quitAfterCrash = false;
    };

    static void Start(std::string appId, Options options);
    // From now on the engine's log is watched.
    static void EnableExceptionHandler();
    // Asked for every report.
    static void SetExtrasProvider(std::function<Extras()> provider);
    static void SetUserId(std::string userId);
    static void PrintLog(Severity severity, std::string_view text);
};

class UsageTracker {
public:
    static void Start(std::string_view appKey, std::string_view channel);
    static void Register(std::string_view account);
    static void Login(std::string_view account);
    static void Event(std::string_view name);
    static void Order(std::string_view id, std::string_view currency, float amount);
    static void Payment(std::string_view id, std::string_view paymentType, std::string_view currency, float amount);
};

// Placed in a scene, it reports the app's first start on this device by itself.
class InstallAttribution : public Component {
public:
    static void ReportRegister();

private:
    void OnCreate() override;
};

}  // namespace platform
