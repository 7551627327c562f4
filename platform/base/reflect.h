// Field reflection: a type lists its fields once, and codecs, templates and dumps walk that list.
#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/describe/members.hpp>
#include <optional>
#include <string_view>
#include <type_traits>

// Inside a type, after its fields (which may be private): FIELDS(CarInfo, carId, posId)
#define FIELDS(Type, ...) FIELDS_WITH_BASE(Type, void, __VA_ARGS__)

// The same for a type whose base has fields too; those of the base come first.
#define FIELDS_WITH_BASE(Type, Base, ...)                                                 \
    [[maybe_unused]] friend Base* ReflectedBase(Type**) { return nullptr; }               \
    [[maybe_unused]] friend constexpr const char* ReflectedName(Type**) { return #Type; } \
    BOOST_DESCRIBE_CLASS(Type, (), (__VA_ARGS__), (), ())

// Names the enumerators, so that text sources can spell them: after the enum, at namespace or at class scope.
#define ENUM_NAMES(Enum, ...) BOOST_DESCRIBE_ENUM(Enum, __VA_ARGS__)
#define NESTED_ENUM_NAMES(Enum, ...) BOOST_DESCRIBE_NESTED_ENUM(Enum, __VA_ARGS__)

namespace platform {

// A type with a field list of its own; deriving from one is not enough.
template <class T>
concept Reflected = requires(std::remove_cv_t<T>** type) {
    ReflectedName(type);
};

template <class E>
concept NamedEnum = boost::describe::has_describe_enumerators<E>::value;

template <Reflected T>
constexpr std::string_view TypeName() {
    return ReflectedName(static_cast<std::remove_cv_t<T>**>(nullptr));
}

// Calls visit(name, pointer to member) for each field in order.
template <Reflected T, class Visit>
constexpr void ForEachMember(Visit&& visit) {
    using Type = std::remove_cv_t<T>;
    using Base = std::remove_pointer_t<decltype(ReflectedBase(static_cast<Type**>(nullptr)))>;
    if constexpr (!std::is_void_v<Base>) ForEachMember<Base>(visit);
    [&]<template <class...> class List, class... Member>(List<Member...>) {
        (visit(std::string_view(Member::name), Member::pointer), ...);
    }(boost::describe::describe_members<Type, boost::describe::mod_any_access>{});
}

// Calls visit(name, field) for each field of the object in order.
template <Reflected T, class Visit>
constexpr void ForEachField(T& object, Visit&& visit) {
    ForEachMember<T>([&](std::string_view name, auto member) { visit(name, object.*member); });
}

// Calls visit(name, value) for each enumerator in order.
template <NamedEnum E, class Visit>
constexpr void ForEachEnumerator(Visit&& visit) {
    [&]<template <class...> class List, class... Item>(List<Item...>) {
        (visit(std::string_view(Item::name), Item::value), ...);
    }(boost::describe::describe_enumerators<E>{});
}

template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view wanted) {
    std::optional<E> found;
    ForEachEnumerator<E>([&](std::string_view name, E value) {
        if (name == wanted) found = value;
    });
    return found;
}

// Empty for a value that has no name.
template <NamedEnum E>
constexpr std::string_view EnumName(E wanted) {
    std::string_view found;
    ForEachEnumerator<E>([&](std::string_view name, E value) {
        if (value == wanted && found.empty()) found = name;
    });
    return found;
}

// Whether T is an instance of the class template: InstanceOf<std::vector<int>, std::vector>.
template <class T, template <class...> class Template>
inline constexpr bool kIsInstanceOf = false;
template <template <class...> class Template, class... Args>
inline constexpr bool kIsInstanceOf<Template<Args...>, Template> = true;

template <class T, template <class...> class Template>
concept InstanceOf = kIsInstanceOf<std::remove_cvref_t<T>, Template>;

}  // namespace platform
