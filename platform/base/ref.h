// Handles that never dangle: a Ref is a slot and a generation, and turns false when its target is gone.
// Targets are made, destroyed and looked up on the main thread only.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>

namespace platform {

class Handle {
public:
    bool Alive() const { return slot_ != 0 && generations_[slot_] == generation_; }
    bool operator==(const Handle&) const = default;
    // Never the same for two targets of one run, even at one address: a key for maps that outlive their targets.
    uint64_t Id() const { return uint64_t{slot_} << 32 | generation_; }

private:
    friend class Tracked;

    static inline const uint32_t* generations_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// Base of everything a Ref can point at: nodes, components, page controllers.
class Tracked {
public:
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { Expire(); }

    Handle Identity() const { return handle_; }
    bool Alive() const { return handle_.Alive(); }

protected:
    Tracked();

    // Turns every Ref false ahead of the destructor.
    void Expire();

private:
    Handle handle_;
};

[[noreturn]] void ThrowEmptyRef();

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), handle_(target ? target->Identity() : Handle()) {}
    Ref(T& target) : Ref(&target) {}
    template <class Derived>
    requires(!std::same_as<Derived, T> && std::convertible_to<Derived*, T*>) Ref(const Ref<Derived>& other)
        : Ref(other.Get()) {}

    // Null once the target is destroyed.
    T* Get() const { return handle_.Alive() ? target_ : nullptr; }
    explicit operator bool() const { return handle_.Alive(); }

    // Reaching through an empty Ref throws; the engine logs that and the frame goes on.
    T& operator*() const {
        if (!handle_.Alive()) ThrowEmptyRef();
        return *target_;
    }
    T* operator->() const { return &**this; }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return !handle_.Alive(); }

private:
    T* target_ = nullptr;
    Handle handle_;
};

}  // namespace platform
