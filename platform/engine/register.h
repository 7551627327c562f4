// Makes components and kinds of asset known to templates and bundles. For .cpp files.
#pragma once

#include "base/json.h"
#include "engine/asset.h"
#include "engine/component_type.h"
#include "engine/node.h"

// At namespace scope, with the plain name of the type. A component without a field list of its own has no fields in
// templates; one that only inherits them says FIELDS_WITH_BASE(Type, Base, ).
#define REGISTER_COMPONENT(Type) \
    [[maybe_unused]] static const bool registered##Type = ::platform::RegisterComponent<Type>(#Type);
#define REGISTER_ASSET(Type) [[maybe_unused]] static const bool registered##Type = ::platform::RegisterAsset<Type>();

namespace platform {

// [x, y, ...], or one number for all; a 3-vector may leave out z.
Vec4 ReadVector(const JsonValue& json, int size, float missing);
Color ReadColor(const JsonValue& json);
Node& ReadNodeReference(const JsonValue& json, const Node* from);
// Offers each member to `read`, and fails on one it does not take.
void ReadMembers(const JsonValue& json, const std::function<bool(std::string_view, const JsonValue&)>& read);

// Reads a value as templates write it, strictly. References start from `node`; a private field `text_` is "text";
// a type with `static T Read(const JsonValue&)` reads itself; null leaves the default.
template <class T>
void ReadField(const JsonValue& json, T& out, const Node* node = nullptr) {
    if (json.IsNull()) return;
    if constexpr (std::same_as<T, Vec2> || std::same_as<T, Vec3> || std::same_as<T, Vec4>) {
        out = T(ReadVector(json, T::length(), 0));
    } else if constexpr (std::same_as<T, Color>) {
        out = ReadColor(json);
    } else if constexpr (requires { out = T::Read(json); }) {
        out = T::Read(json);
    } else if constexpr (std::same_as<T, Ref<Node>>) {
        out = ReadNodeReference(json, node);
    } else if constexpr (InstanceOf<T, Ref>) {
        out = ReadNodeReference(json, node).Get<std::remove_pointer_t<decltype(out.Get())>>();
        if (!out) throw ContentError(json.Dump() + " lacks the component");
    } else if constexpr (InstanceOf<T, std::shared_ptr>) {
        using Kind = std::remove_const_t<typename T::element_type>;
        out = json.IsString() ? Assets::Require<Kind>(json.AsString()) : Kind::Decode(json, ByteView());
    } else if constexpr (InstanceOf<T, std::optional>) {
        ReadField(json, out.emplace(), node);
    } else if constexpr (InstanceOf<T, std::vector>) {
        out.clear();
        for (const JsonValue& element : json.AsArray()) ReadField(element, out.emplace_back(), node);
    } else if constexpr (Reflected<T>) {
        ReadMembers(json, [&](std::string_view key, const JsonValue& value) {
            bool known = false;
            ForEachField(out, [&](std::string_view name, auto& field) {
                if (name.ends_with('_')) name.remove_suffix(1);
                if (name != key) return;
                known = true;
                ReadField(value, field, node);
            });
            return known;
        });
    } else if constexpr (std::is_enum_v<T> && !NamedEnum<T>) {
        out = static_cast<T>(json.AsInt());
    } else {
        FromJson(json, out);
    }
}

template <class T>
void RepointField(T& field, const CopyMap& copies) {
    if constexpr (InstanceOf<T, Ref>) {
        copies.Repoint(field);
    } else if constexpr (InstanceOf<T, std::vector>) {
        for (auto& element : field) RepointField(element, copies);
    } else if constexpr (Reflected<T>) {
        ForEachField(field, [&](std::string_view, auto& inner) { RepointField(inner, copies); });
    }
}

template <class T>
bool RegisterComponent(std::string_view name) {
    ComponentType type{name};
    type.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    type.read = [](Component& component, const JsonValue& fields) {
        if constexpr (Reflected<T>) {
            ReadField(fields, static_cast<T&>(component), &component.GetNode());
        } else {
            ReadMembers(fields, [](std::string_view, const JsonValue&) { return false; });
        }
    };
    type.copy = [](const Component& original) -> std::unique_ptr<Component> {
        auto copy = std::make_unique<T>();
        if constexpr (Reflected<T>) {
            const T& from = static_cast<const T&>(original);
            ForEachMember<T>([&](std::string_view, auto member) { (*copy).*member = from.*member; });
        }
        return copy;
    };
    type.repoint = [](Component& copy, const CopyMap& copies) { RepointField(static_cast<T&>(copy), copies); };
    return ComponentType::Register(typeid(T), type);
}

template <class T>
bool RegisterAsset() {
    Assets::RegisterKind(T::kKind, [](const JsonValue& settings, ByteView data) -> std::shared_ptr<Asset> {
        return T::Decode(settings, data);
    });
    return true;
}

}  // namespace platform
