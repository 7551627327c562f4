// A JSON document as a tree of values, and the mapping between such trees and reflected types.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/reflect.h"

namespace platform {

struct JsonError : std::runtime_error {
    using runtime_error::runtime_error;
};

class JsonValue {
public:
    using Array = std::vector<JsonValue>;
    using Object = std::vector<std::pair<std::string, JsonValue>>;  // in document order

    JsonValue() = default;
    JsonValue(bool value) : value_(value) {}
    JsonValue(std::integral auto value) : value_(static_cast<int64_t>(value)) {}
    JsonValue(std::floating_point auto value) : value_(static_cast<double>(value)) {}
    JsonValue(const char* value) : value_(std::string(value)) {}
    JsonValue(std::string_view value) : value_(std::string(value)) {}
    JsonValue(std::string value) : value_(std::move(value)) {}
    JsonValue(Array value) : value_(std::move(value)) {}
    JsonValue(Object value) : value_(std::move(value)) {}
    JsonValue(const JsonValue&);
    JsonValue(JsonValue&&) noexcept;
    JsonValue& operator=(JsonValue) noexcept;
    ~JsonValue();

    // Comments are allowed. Bad text, or nesting deeper than 200, throws a JsonError.
    static JsonValue Parse(std::string_view text);
    // One line, or indented by so many spaces.
    std::string Dump(int indent = -1) const;

    bool IsNull() const { return Holds<std::monostate>(); }
    bool IsBool() const { return Holds<bool>(); }
    bool IsNumber() const { return Holds<int64_t>() || Holds<double>(); }
    bool IsString() const { return Holds<std::string>(); }
    bool IsArray() const { return Holds<Array>(); }
    bool IsObject() const { return Holds<Object>(); }

    // Each throws a JsonError for a value of another kind.
    bool AsBool() const;
    int64_t AsInt() const;
    double AsDouble() const;
    float AsFloat() const { return static_cast<float>(AsDouble()); }
    const std::string& AsString() const;
    const Array& AsArray() const;
    Array& AsArray();
    const Object& AsObject() const;
    Object& AsObject();

    // The member, or a null value when there is none.
    const JsonValue& operator[](std::string_view key) const;
    bool Has(std::string_view key) const;
    // The member for writing, added when missing; a null value becomes an object.
    JsonValue& Member(std::string_view key);
    void Erase(std::string_view key);

    bool operator==(const JsonValue&) const;

private:
    template <class T>
    bool Holds() const {
        return std::holds_alternative<T>(value_);
    }
    template <class T>
    const T& Expect(const char* kind) const;

    std::variant<std::monostate, bool, int64_t, double, std::string, Array, Object> value_;
};

// Fills `out` from the value. Members that are missing or null keep their defaults; unknown ones are ignored.
template <class T>
void FromJson(const JsonValue& json, T& out) {
    if (json.IsNull()) return;
    if constexpr (std::same_as<T, bool>) {
        out = json.AsBool();
    } else if constexpr (std::integral<T>) {
        if (!std::in_range<T>(json.AsInt())) throw JsonError(json.Dump() + " is out of range");
        out = static_cast<T>(json.AsInt());
    } else if constexpr (std::floating_point<T>) {
        out = static_cast<T>(json.AsDouble());
    } else if constexpr (std::same_as<T, std::string>) {
        out = json.AsString();
    } else if constexpr (std::same_as<T, JsonValue>) {
        out = json;
    } else if constexpr (NamedEnum<T>) {
        const auto value = EnumFromName<T>(json.AsString());
        if (!value) throw JsonError("unknown choice " + json.Dump());
        out = *value;
    } else if constexpr (InstanceOf<T, std::optional>) {
        FromJson(json, out.emplace());
    } else if constexpr (InstanceOf<T, std::vector>) {
        out.clear();
        for (const JsonValue& element : json.AsArray()) FromJson(element, out.emplace_back());
    } else {
        json.AsObject();
        ForEachField(out, [&](std::string_view name, auto& field) { FromJson(json[name], field); });
    }
}

template <class T>
T FromJson(const JsonValue& json) {
    T out{};
    FromJson(json, out);
    return out;
}

template <class T>
JsonValue ToJson(const T& value) {
    if constexpr (NamedEnum<T>) {
        return EnumName(value);
    } else if constexpr (InstanceOf<T, std::optional>) {
        return value ? ToJson(*value) : JsonValue();
    } else if constexpr (InstanceOf<T, std::vector>) {
        JsonValue::Array elements;
        for (const auto& element : value) elements.push_back(ToJson(element));
        return elements;
    } else if constexpr (Reflected<T>) {
        JsonValue::Object members;
        ForEachField(value,
                     [&](std::string_view name, const auto& field) { members.emplace_back(name, ToJson(field)); });
        return members;
    } else {
        return value;
    }
}

}  // namespace platform
