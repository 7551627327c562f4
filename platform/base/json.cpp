#include "base/json.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

using Document = nlohmann::ordered_json;

constexpr int kMaxDepth = 200;

JsonValue Import(const Document& document) {
    if (document.is_boolean()) return document.get<bool>();
    if (document.is_number_unsigned() && !std::in_range<int64_t>(document.get<uint64_t>())) {
        return document.get<double>();
    }
    if (document.is_number_integer()) return document.get<int64_t>();
    if (document.is_number()) return document.get<double>();
    if (document.is_string()) return document.get<std::string>();
    if (document.is_array()) {
        JsonValue::Array elements;
        for (const Document& element : document) elements.push_back(Import(element));
        return elements;
    }
    if (document.is_object()) {
        JsonValue::Object members;
        for (const auto& [key, member] : document.items()) members.emplace_back(key, Import(member));
        return members;
    }
    return {};
}

Document Export(const JsonValue& value) {
    if (value.IsBool()) return value.AsBool();
    if (value.IsString()) return value.AsString();
    if (value.IsNumber()) {
        const double number = value.AsDouble();
        const bool heldAsInteger = value != JsonValue(number);
        const bool whole = heldAsInteger || (number == std::trunc(number) && std::abs(number) < 9e18);
        return whole ? Document(value.AsInt()) : Document(number);
    }
    if (value.IsArray()) {
        Document elements = Document::array();
        for (const JsonValue& element : value.AsArray()) elements.push_back(Export(element));
        return elements;
    }
    if (value.IsObject()) {
        Document members = Document::object();
        for (const auto& [key, member] : value.AsObject()) members[key] = Export(member);
        return members;
    }
    return nullptr;
}

auto FindMember(auto& members, std::string_view key) {
    return std::ranges::find(members, key, &JsonValue::Object::value_type::first);
}

}  // namespace

JsonValue::JsonValue(const JsonValue&) = default;
JsonValue::JsonValue(JsonValue&&) noexcept = default;
JsonValue::~JsonValue() = default;

JsonValue& JsonValue::operator=(JsonValue other) noexcept {
    value_ = std::move(other.value_);
    return *this;
}

JsonValue JsonValue::Parse(std::string_view text) {
    const auto limitDepth = [](int depth, Document::parse_event_t, Document&) {
        if (depth > kMaxDepth) throw JsonError("JSON is nested too deeply");
        return true;
    };
    try {
        return Import(Document::parse(text, limitDepth, true, true));
    } catch (const Document::exception& error) {
        const std::string_view message = error.what();
        throw JsonError(std::string(message.substr(message.find("] ") + 2)));
    }
}

std::string JsonValue::Dump(int indent) const {
    return Export(*this).dump(indent, ' ', false, Document::error_handler_t::replace);
}

template <class T>
const T& JsonValue::Expect(const char* kind) const {
    if (!Holds<T>()) throw JsonError(std::string("expected ") + kind + ", not " + Dump().substr(0, 60));
    return std::get<T>(value_);
}

bool JsonValue::AsBool() const { return Expect<bool>("true or false"); }

int64_t JsonValue::AsInt() const {
    const double* real = std::get_if<double>(&value_);
    if (real && *real == std::trunc(*real) && std::abs(*real) < 9e18) return static_cast<int64_t>(*real);
    if (real) throw JsonError("expected a whole number, not " + std::to_string(*real));
    return Expect<int64_t>("a whole number");
}

double JsonValue::AsDouble() const {
    return Holds<int64_t>() ? static_cast<double>(AsInt()) : Expect<double>("a number");
}

const std::string& JsonValue::AsString() const { return Expect<std::string>("a text"); }
const JsonValue::Array& JsonValue::AsArray() const { return Expect<Array>("a list"); }
JsonValue::Array& JsonValue::AsArray() { return const_cast<Array&>(std::as_const(*this).AsArray()); }
const JsonValue::Object& JsonValue::AsObject() const { return Expect<Object>("an object"); }
JsonValue::Object& JsonValue::AsObject() { return const_cast<Object&>(std::as_const(*this).AsObject()); }

const JsonValue& JsonValue::operator[](std::string_view key) const {
    static const JsonValue missing;
    return Has(key) ? FindMember(AsObject(), key)->second : missing;
}

bool JsonValue::Has(std::string_view key) const {
    return IsObject() && FindMember(AsObject(), key) != AsObject().end();
}

JsonValue& JsonValue::Member(std::string_view key) {
    if (IsNull()) value_ = Object();
    Object& members = AsObject();
    const auto found = FindMember(members, key);
    return found != members.end() ? found->second : members.emplace_back(key, JsonValue()).second;
}

void JsonValue::Erase(std::string_view key) {
    if (Has(key)) AsObject().erase(FindMember(AsObject(), key));
}

bool JsonValue::operator==(const JsonValue& other) const { return value_ == other.value_; }

}  // namespace platform
