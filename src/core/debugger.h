// The game's logger: each line carries the local time. Safe on any thread.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "base/text.h"
#include "engine/log.h"
#include "engine/math.h"
#include "prelude.h"

namespace game {

// Takes the lines while logging is switched off.
class ILogger {
public:
    virtual ~ILogger() = default;
    virtual void Log(std::string_view msg, std::string_view stack, LogType type) = 0;
};

class Debugger {
public:
    static inline std::atomic<bool> useLog = true;
    static inline std::atomic<bool> IsWriteFile = false;  // also append each line to "log.txt" in DataPath
    static inline std::shared_ptr<ILogger> logger;
    static inline std::string threadStack;

    static void Log(std::string_view str);
    static void LogWarning(std::string_view str);
    static void LogError(std::string_view str);

    template <class T>
    requires(!std::convertible_to<T, std::string_view>) static void LogError(const T& message) {
        LogError(fmt::format("{}", message));
    }

    // With the placeholders "{0}" and "{1}".
    static void LogError(std::string_view format, const auto& first, const auto&... more) {
        LogError(text::Format(format, first, more...));
    }

    static std::string DataPath();
    // Writes one line. A missing folder is made.
    static void createORwriteConfigFile(std::string_view info, const std::string& fileName, bool IsAppend);

private:
    static std::string GetLogFormat(std::string_view str);
    static void Write(LogType type, std::string_view str);
};

// Keeps one modest string buffer per thread for reuse.
class StringBuilderCache {
public:
    static std::string Acquire(size_t capacity);
    static void Release(std::string builder);
    static std::string GetStringAndRelease(std::string builder);

private:
    static inline thread_local std::string _cache;
};

struct MyExtensionMethods {
    static void Clear(std::string& builder) { builder.clear(); }
    static inline const Vec3 vec3{0};
};

}  // namespace game
