// The engine's log, and the boundary at which exceptions of hooks and callbacks end. Safe on any thread.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "base/delegate.h"

namespace platform {

enum class LogType { Error, Assert, Warning, Log, Exception };

struct LogMessage {
    LogType type;
    std::string text;
    std::string stackTrace;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogType::Log, text); }
    static void Warning(std::string_view text) { Write(LogType::Warning, text); }
    static void Error(std::string_view text) { Write(LogType::Error, text); }
    static void Exception(const std::exception& error) { Write(LogType::Exception, error.what()); }
    static void Write(LogType type, std::string_view text);

    // While off, only exceptions get through. QUELLRUN_LOG=1 in the environment prints everything regardless.
    static bool Enabled();
    static void SetEnabled(bool enabled);

    // Hears every message that gets through, on the main thread; those of other threads at the next frame.
    static Multicast<const LogMessage&>& OnMessage();

    static int ExceptionCount();
    static std::string StackTrace();

private:
    friend class Engine;
    static void DeliverWaiting();
};

// Runs the callable; an exception that leaves it is logged, and the caller goes on.
template <class Callable>
void Guarded(Callable&& callable) {
    try {
        callable();
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

}  // namespace platform
