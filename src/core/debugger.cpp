/*
 * Formats log lines and sends them to their outputs. The public log calls all meet in Write, which
 * has GetLogFormat build the line and then picks the platform log or the substitute logger. The
 * copy to the file is made during formatting, so it doesn't depend on `useLog`. Line buffers come
 * from a per-thread cache and go back to it at the end.
 */
#include "core/debugger.h"

#include <iterator>
#include <utility>

#include "base/clock.h"
#include "base/files.h"
#include "engine/application.h"

namespace game {

void Debugger::Log(std::string_view str) { Write(LogType::Log, str); }
void Debugger::LogWarning(std::string_view str) { Write(LogType::Warning, str); }
void Debugger::LogError(std::string_view str) { Write(LogType::Error, str); }

void Debugger::Write(LogType type, std::string_view str) {
    std::string line = GetLogFormat(str);
    if (useLog) {
        platform::Log::Write(type, line);
    } else if (logger) {
        // With logging off and no logger set, the line goes no further. A stack trace is taken for
        // warnings and errors, not for plain messages.
        logger->Log(line, type == LogType::Log ? "" : platform::Log::StackTrace(), type);
    }
    StringBuilderCache::Release(std::move(line));
}

std::string Debugger::GetLogFormat(std::string_view str) {
    const int64_t utc = Clock::UnixMilliseconds();
    const int64_t seconds = utc / 1000 + Clock::ZoneOffset(utc / 1000);
    std::string line = StringBuilderCache::Acquire(256);
    // Local second 93784 gives 2:3:4, the hours wrapping at 24. The zone offset is in whole
    // seconds, so the milliseconds can come straight from UTC.
    fmt::format_to(std::back_inserter(line), "{}:{}:{}.{}: {}", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60,
                   utc % 1000, str);
    if (IsWriteFile) createORwriteConfigFile(line, DataPath() + "log.txt", true);
    return line;
}

std::string Debugger::DataPath() {
    if (Application::IsMobile()) return Application::PersistentDataPath() + "/Halvensteed/";
    return Application::StreamingAssetsPath() + "/";
}

void Debugger::createORwriteConfigFile(std::string_view info, const std::string& fileName, bool IsAppend) {
    const std::string line = std::string(info) + "\n";
    if (IsAppend && files::IsFile(fileName)) return files::Append(fileName, line);
    files::Replace(fileName, line);
}

std::string StringBuilderCache::Acquire(size_t capacity) {
    // The buffer is taken out of the cache, so a second Acquire before the Release gets a string
    // of its own.
    std::string builder = _cache.capacity() >= capacity ? std::exchange(_cache, {}) : std::string();
    builder.clear();
    builder.reserve(capacity);
    return builder;
}

void StringBuilderCache::Release(std::string builder) {
    constexpr size_t kLargestKept = 512;
    if (builder.capacity() <= kLargestKept) _cache = std::move(builder);
}

std::string StringBuilderCache::GetStringAndRelease(std::string builder) {
    // Copied on purpose: moving would hand the buffer to the caller and leave nothing to cache.
    std::string text = builder;
    Release(std::move(builder));
    return text;
}

}  // namespace game
