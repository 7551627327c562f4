// Callbacks that can be compared and removed, and lists of them.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/ref.h"

namespace platform {

// A callback that is never compared.
using Action = std::function<void()>;

// An object and a method, a function, or a closure. Two delegates are equal when they name the same method of the
// same object, the same function, or are copies of one closure. A delegate to a Tracked object goes quiet when the
// object is destroyed. Calling an empty delegate does nothing, and no call allocates.
template <class... Args>
class Delegate {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class Object, class Class>
    Delegate(Object* object, void (Class::*method)(Args...)) : target_(static_cast<Class*>(object)) {
        if constexpr (std::derived_from<Object, Tracked>) owner_ = object->Identity();
        Store(method);
        call_ = [](const Delegate& self, Args... args) {
            (static_cast<Class*>(self.target_)->*self.Load<decltype(method)>())(std::forward<Args>(args)...);
        };
    }

    Delegate(void (*function)(Args...)) {
        Store(function);
        call_ = [](const Delegate& self, Args... args) {
            self.Load<decltype(function)>()(std::forward<Args>(args)...);
        };
    }

    template <class Closure>
    requires(!std::same_as<Closure, Delegate> && std::is_class_v<Closure> && std::invocable<Closure&, Args...>)
        Delegate(Closure closure) {
        if constexpr (std::is_same_v<Closure, std::function<void(Args...)>>) {
            if (!closure) return;
        }
        closure_ = std::make_shared<Closure>(std::move(closure));
        target_ = closure_.get();
        call_ = [](const Delegate& self, Args... args) {
            const auto keep = self.closure_;  // the closure may overwrite the delegate it is called through
            (*static_cast<Closure*>(keep.get()))(std::forward<Args>(args)...);
        };
    }

    // A closure that goes quiet with its owner, and so may capture it as `this`.
    template <class Closure>
    requires(std::is_class_v<Closure>&& std::invocable<Closure&, Args...>)
        Delegate(const Tracked* owner, Closure closure)
        : Delegate(std::move(closure)) {
        owner_ = owner->Identity();
    }

    explicit operator bool() const { return call_ && (owner_ == Handle() || owner_.Alive()); }

    void operator()(Args... args) const {
        if (*this) call_(*this, std::forward<Args>(args)...);
    }

    bool operator==(const Delegate& other) const {
        return target_ == other.target_ && owner_ == other.owner_ && callee_ == other.callee_;
    }

private:
    template <class Callee>
    void Store(Callee callee) {
        static_assert(sizeof callee <= sizeof callee_);
        std::memcpy(callee_.data(), &callee, sizeof callee);
    }

    template <class Callee>
    Callee Load() const {
        Callee callee;
        std::memcpy(&callee, callee_.data(), sizeof callee);
        return callee;
    }

    void (*call_)(const Delegate&, Args...) = nullptr;
    void* target_ = nullptr;
    Handle owner_;
    std::array<uintptr_t, 2> callee_{};
    std::shared_ptr<void> closure_;
};

// Listeners in the order added. A call runs over the list as it stood when the call began, so listeners may add,
// remove, or destroy the list itself. The copy is made on change, not on call.
template <class... Args>
class Multicast {
public:
    using Listener = Delegate<Args...>;

    Multicast& operator+=(Listener listener) {
        List list = Living();
        list.push_back(std::move(listener));
        list_ = std::make_shared<const List>(std::move(list));
        return *this;
    }

    // Removes the last listener equal to this one.
    Multicast& operator-=(const Listener& listener) {
        List list = Living();
        const auto found = std::find(list.rbegin(), list.rend(), listener);
        if (found != list.rend()) list.erase(std::next(found).base());
        list_ = std::make_shared<const List>(std::move(list));
        return *this;
    }

    // Replaces every listener.
    Multicast& operator=(Listener listener) {
        Clear();
        return listener ? *this += std::move(listener) : *this;
    }

    void Clear() { list_.reset(); }
    bool Contains(const Listener& listener) const { return list_ && std::ranges::count(*list_, listener) > 0; }
    size_t Count() const { return list_ ? std::ranges::count_if(*list_, &Listener::operator bool) : 0; }
    explicit operator bool() const { return Count() > 0; }

    void operator()(Args... args) const {
        if (const auto snapshot = list_) {
            for (const Listener& listener : *snapshot) listener(args...);
        }
    }

private:
    using List = std::vector<Listener>;

    List Living() const {
        List living;
        if (list_) std::ranges::copy_if(*list_, std::back_inserter(living), &Listener::operator bool);
        return living;
    }

    std::shared_ptr<const List> list_;
};

}  // namespace platform
