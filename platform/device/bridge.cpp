/*
 * Looks up classes and methods by name and runs them. A plain object runs its method within the
 * call; a proxy only queues it under a lock, and the queue is later run or dropped as a whole.
 */
#include "device/bridge.h"

#include <fmt/core.h>

#include <mutex>

#include "device/phone.h"
#include "engine/application.h"

namespace platform {
namespace {

std::mutex waitingGuard;
std::vector<Action> waitingCalls;

// Empties the queue under the lock but leaves the running to the caller, so a call that queues
// another does not deadlock; the new one waits for the next round.
std::vector<Action> TakeWaitingCalls() {
    const std::lock_guard hold(waitingGuard);
    return std::exchange(waitingCalls, {});
}

bool OnAndroid() { return Application::platform == RuntimePlatform::Android; }

}  // namespace

DeviceValue DeviceObject::Invoke(std::string_view method, std::vector<DeviceValue> arguments) {
    try {
        const auto found = methods_.find(method);
        if (found == methods_.end()) throw BridgeError("no such method");
        return found->second(arguments);
    } catch (const std::exception& error) {
        // Failures inside the method, too, come out as a BridgeError naming class and method.
        throw BridgeError(fmt::format("{}.{}: {}", className_, method, error.what()));
    }
}

DeviceValue DeviceProxy::Invoke(std::string_view method, std::vector<DeviceValue> arguments) {
    const std::lock_guard hold(waitingGuard);
    // `self` keeps the proxy alive while its call waits.
    waitingCalls.push_back([self = shared_from_this(), this, method = std::string(method), arguments] {
        DeviceObject::Invoke(method, arguments);
    });
    return {};
}

void DeviceProxy::RunWaitingCalls() {
    for (const Action& call : TakeWaitingCalls()) Guarded(call);
}

void DeviceProxy::DropWaitingCalls() { TakeWaitingCalls(); }

DeviceObjectPtr Bridge::Class(std::string_view name) {
    DeviceObjectPtr found = OnAndroid() ? Phone::Get().FindClass(name) : nullptr;
    if (!found) throw BridgeError(fmt::format("there is no class {}", name));
    return found;
}

DeviceObjectPtr Bridge::CurrentActivity() { return OnAndroid() ? Phone::Get().Activity() : nullptr; }

}  // namespace platform
