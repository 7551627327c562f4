/*
 * Crash, usage and attribution reports all end in Report, which puts event and time in front of
 * the details and hands one entry to a journal of the phone. Crash reporting shares one
 * CrashService on the phone's node: the static calls fill it with options, log lines and a
 * provider, and OnLog draws on them once EnableExceptionHandler has joined it to the engine's log.
 */
#include "device/reporting.h"

#include <set>

#include "base/clock.h"
#include "device/phone.h"
#include "engine/application.h"
#include "engine/register.h"

namespace platform {
namespace {

using Severity = CrashReporter::Severity;

// Nobody reads the outcome of a report, and a full disk must not get in the way of the game.
void Report(std::string_view journal, std::string_view event, JsonValue::Object details = {}) {
    details.insert(details.begin(), {{"event", event}, {"time", Clock::UnixSeconds()}});
    try {
        Phone::Record(journal, std::move(details));
    } catch (const std::exception& error) {
        Log::Warning(error.what());
    }
}

// Log types not named here count as Info. Plain is never returned, so a reportFrom of Plain lets
// through the same messages as Info.
Severity SeverityOf(LogType type) {
    if (type == LogType::Exception) return Severity::Exception;
    if (type == LogType::Error || type == LogType::Assert) return Severity::Error;
    return type == LogType::Warning ? Severity::Warning : Severity::Info;
}

struct CrashService : Component {
    static CrashService& Get() { return Phone::Get().GetNode().GetOrAdd<CrashService>(); }

    // A fault that comes back every frame is reported once, and a run leaves only so many reports.
    void OnLog(const LogMessage& message) {
        constexpr size_t kMostReports = 100;
        // The comparison leans on the order of the enum: with the default reportFrom of Exception,
        // an Error falls below it and is left out.
        if (SeverityOf(message.type) < options.reportFrom || reported.size() >= kMostReports) return;
        // The text is noted before Report runs, because a failed write logs a warning that may
        // come back here; its repeat then ends at this line.
        if (!reported.insert(message.text).second) return;

        JsonValue::Object extras;
        // Calling an empty std::function would throw, so no provider means no extras.
        for (const auto& [key, value] : provider ? provider() : CrashReporter::Extras())
            extras.emplace_back(key, value);
        // Taking the lines empties the list, so each goes out with one report.
        Report("crashes", "report",
               {{"appId", appId},
                {"channel", options.channel},
                {"user", options.user},
                {"message", message.text},
                {"stack", message.stackTrace},
                {"extras", extras},
                {"log", std::exchange(lines, {})}});
        if (options.quitAfterCrash && message.type == LogType::Exception) Application::Quit();
    }

    std::string appId;
    CrashReporter::Options options;
    std::function<CrashReporter::Extras()> provider;
    JsonValue::Array lines;
    std::set<std::string> reported;
};

}  // namespace

void CrashReporter::Start(std::string appId, Options options) {
    // Written before the moves below empty the arguments. The options are replaced whole, so a
    // user set earlier by SetUserId gives way to options.user.
    Report("crashes", "start", {{"appId", appId}, {"channel", options.channel}});
    CrashService::Get().appId = std::move(appId);
    CrashService::Get().options = std::move(options);
}

void CrashReporter::EnableExceptionHandler() {
    const Delegate listener(&CrashService::Get(), &CrashService::OnLog);
    if (!Log::OnMessage().Contains(listener)) Log::OnMessage() += listener;
}

void CrashReporter::SetExtrasProvider(std::function<Extras()> provider) {
    CrashService::Get().provider = std::move(provider);
}

void CrashReporter::SetUserId(std::string userId) { CrashService::Get().options.user = std::move(userId); }

void CrashReporter::PrintLog(Severity severity, std::string_view text) {
    CrashService& service = CrashService::Get();
    // Lines wait in the service until the next report.
    if (service.options.debugMode || severity >= Severity::Warning) service.lines.emplace_back(text);
}

void UsageTracker::Start(std::string_view appKey, std::string_view channel) {
    Report("usage", "start", {{"appKey", appKey}, {"channel", channel}});
}

void UsageTracker::Register(std::string_view account) { Report("usage", "register", {{"account", account}}); }
void UsageTracker::Login(std::string_view account) { Report("usage", "login", {{"account", account}}); }
void UsageTracker::Event(std::string_view name) { Report("usage", "custom", {{"name", name}}); }

void UsageTracker::Order(std::string_view id, std::string_view currency, float amount) {
    Report("usage", "order", {{"id", id}, {"currency", currency}, {"amount", amount}});
}

void UsageTracker::Payment(std::string_view id, std::string_view paymentType, std::string_view currency, float amount) {
    Report("usage", "payment", {{"id", id}, {"type", paymentType}, {"currency", currency}, {"amount", amount}});
}

REGISTER_COMPONENT(InstallAttribution)

void InstallAttribution::OnCreate() {
    // The journal is the memory of the first start. A line of any event, "register" too, keeps
    // "install" from being noted, so this has to run before the first ReportRegister.
    if (Phone::Recorded("attribution").empty()) Report("attribution", "install", {{"app", Application::Identifier()}});
}

void InstallAttribution::ReportRegister() { Report("attribution", "register"); }

}  // namespace platform
