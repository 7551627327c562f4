// The way to the phone's own code: classes by name, their objects, and methods by name.
//
//     const Bytes file = Bridge::Class(device_class::kAssetReader)->Call<Bytes>("loadFile", "files");
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>

#include "base/bytes.h"
#include "device/class_names.h"

namespace platform {

// An unknown class or method, arguments that do not fit, or a failure on the phone's side.
struct BridgeError : std::runtime_error {
    using runtime_error::runtime_error;
};

class DeviceObject;
using DeviceObjectPtr = std::shared_ptr<DeviceObject>;

// What crosses the bridge. No value is the null object.
class DeviceValue {
public:
    DeviceValue() = default;
    DeviceValue(bool value) : value_(value) {}
    DeviceValue(std::integral auto value) : value_(static_cast<int64_t>(value)) {}
    DeviceValue(const char* value) : value_(std::string(value)) {}
    DeviceValue(std::string value) : value_(std::move(value)) {}
    DeviceValue(Bytes value) : value_(std::move(value)) {}
    template <std::derived_from<DeviceObject> T>
    DeviceValue(std::shared_ptr<T> value) : value_(DeviceObjectPtr(std::move(value))) {}

    template <class T>
    T As() && {
        using Held = std::conditional_t<std::integral<T> && !std::same_as<T, bool>, int64_t, T>;
        Held* held = std::get_if<Held>(&value_);
        if (!held) throw BridgeError("a value is of another type");
        return static_cast<T>(std::move(*held));
    }

private:
    std::variant<DeviceObjectPtr, bool, int64_t, std::string, Bytes> value_;
};

// An object on the phone's side, or a class with its static methods. Main thread only, but see DeviceProxy.
class DeviceObject : public std::enable_shared_from_this<DeviceObject> {
public:
    explicit DeviceObject(std::string className) : className_(std::move(className)) {}
    virtual ~DeviceObject() = default;

    template <class Result = void>
    Result Call(std::string_view method, auto... arguments) {
        DeviceValue result = Invoke(method, {DeviceValue(std::move(arguments))...});
        if constexpr (!std::is_void_v<Result>) return std::move(result).As<Result>();
    }

    // The parameters of `body` say what the method takes.
    void Define(std::string method, auto body) { methods_[std::move(method)] = Wrap(std::function(std::move(body))); }

protected:
    virtual DeviceValue Invoke(std::string_view method, std::vector<DeviceValue> arguments);

private:
    using Method = std::function<DeviceValue(std::span<DeviceValue>)>;

    template <class Result, class... Parameters>
    static Method Wrap(std::function<Result(Parameters...)> body) {
        return [body](std::span<DeviceValue> arguments) {
            if (arguments.size() != sizeof...(Parameters)) throw BridgeError("wrong number of arguments");
            [[maybe_unused]] auto next = arguments.begin();
            const std::tuple<std::decay_t<Parameters>...> unpacked{
                std::move(*next++).As<std::decay_t<Parameters>>()...};
            if constexpr (std::is_void_v<Result>) {
                return std::apply(body, unpacked), DeviceValue();
            } else {
                return DeviceValue(std::apply(body, unpacked));
            }
        };
    }

    std::string className_;
    std::map<std::string, Method, std::less<>> methods_;
};

// The game's implementation of one of the phone's listener interfaces. The phone may call it on any thread; the call
// returns at once, and the method runs on the main thread in the next frame.
class DeviceProxy : public DeviceObject {
public:
    using DeviceObject::DeviceObject;

private:
    friend class Phone;
    static void RunWaitingCalls();
    static void DropWaitingCalls();

    DeviceValue Invoke(std::string_view method, std::vector<DeviceValue> arguments) final;
};

class Bridge {
public:
    // Throws a BridgeError for a class the phone lacks, and on any other platform than Android.
    static DeviceObjectPtr Class(std::string_view name);
    // Null on any other platform than Android.
    static DeviceObjectPtr CurrentActivity();
};

}  // namespace platform
