/*
 * Prints messages and hands them to listeners on the main thread. Write delivers at once when
 * called there; from another thread it queues the message under a lock until DeliverWaiting runs.
 * The switch and the exception count are atomic, as any thread may touch them.
 */
#include "engine/log.h"

#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
namespace {

// Taken during static initialisation, which runs on the thread that goes on to enter main.
const std::thread::id mainThread = std::this_thread::get_id();
// Read at the first message, so that a test may ask for it before it starts the game.
bool PrintEverything() {
    static const bool asked = std::getenv("QUELLRUN_LOG") != nullptr;
    return asked;
}

std::atomic<bool> isEnabled = true;
std::atomic<int> exceptionCount = 0;

std::mutex waitingMutex;
std::vector<LogMessage> waiting;

// Runs on the main thread alone, so the flag needs no lock. What a listener logs is still printed
// but reaches no listener, and this also ends the loop when a listener throws and Guarded logs it.
void Deliver(const LogMessage& message) {
    static bool delivering = false;  // a listener that logs must not hear itself
    if (std::exchange(delivering, true)) return;
    Guarded([&] { Log::OnMessage()(message); });
    delivering = false;
}

}  // namespace

void Log::Write(LogType type, std::string_view text) {
    // In the order of LogType, whose value is the index.
    constexpr const char* kPrefix[] = {"error: ", "assert: ", "warning: ", "", "exception: "};
    exceptionCount += type == LogType::Exception;
    const bool passes = isEnabled || type == LogType::Exception;
    // A message let through only by the environment variable is printed, but no listener hears it.
    if (passes || PrintEverything()) {
        std::fprintf(stderr, "%s%.*s\n", kPrefix[static_cast<int>(type)], static_cast<int>(text.size()), text.data());
    }
    if (!passes) return;

    // The trace is taken here because a queued message is delivered from another thread's stack.
    LogMessage message{type, std::string(text), type == LogType::Log ? "" : StackTrace()};
    if (std::this_thread::get_id() == mainThread) return Deliver(message);
    const std::scoped_lock lock(waitingMutex);
    waiting.push_back(std::move(message));
}

bool Log::Enabled() { return isEnabled; }
void Log::SetEnabled(bool enabled) { isEnabled = enabled; }
int Log::ExceptionCount() { return exceptionCount; }

Multicast<const LogMessage&>& Log::OnMessage() {
    static Multicast<const LogMessage&> listeners;
    return listeners;
}

std::string Log::StackTrace() {
    void* frames[12];
    const int count = backtrace(frames, std::size(frames));
    const std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    std::string trace;
    // Frame 0 is this function itself. Without symbols the trace stays empty.
    for (int i = 1; symbols && i < count; ++i) {
        const std::string_view line = symbols.get()[i];
        // Keeps what follows the last slash. With no slash, npos + 1 wraps to 0 and the whole line
        // stays.
        trace.append(line.substr(line.rfind('/') + 1)).append("\n");
    }
    return trace;
}

void Log::DeliverWaiting() {
    std::vector<LogMessage> messages;
    {
        const std::scoped_lock lock(waitingMutex);
        // Swapping frees the lock before any listener runs, so other threads can go on logging
        // meanwhile.
        messages.swap(waiting);
    }
    for (const LogMessage& message : messages) Deliver(message);
}

}  // namespace platform
