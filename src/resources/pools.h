// Pools that keep short-lived collections, and the memory they have grown, for the next user. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "engine/log.h"
#include "prelude.h"

namespace game {

// Objects are made only when none is free, and the one returned last is handed out first. The pool
// holds no pointer to what it has handed out, so an object that never comes back is freed by its
// last holder but still counts as active.
template <class T>
class ObjectPool {
public:
    using Hook = std::function<void(T&)>;

    ObjectPool(Hook actionOnGet, Hook actionOnRelease)
        : onGet_(std::move(actionOnGet)), onRelease_(std::move(actionOnRelease)) {}

    int countAll() const { return made_; }
    int countInactive() const { return static_cast<int>(free_.size()); }
    int countActive() const { return countAll() - countInactive(); }

    std::shared_ptr<T> Get() {
        // A new object takes the same way out as a returned one, through the end of the list, so
        // the hook below runs for both.
        if (free_.empty()) {
            free_.push_back(std::make_shared<T>());
            ++made_;
        }
        std::shared_ptr<T> element = std::move(free_.back());
        free_.pop_back();
        if (onGet_) onGet_(*element);
        return element;
    }

    void Release(std::shared_ptr<T> element) {
        if (!free_.empty() && free_.back() == element) {
            Log::Error("Internal error. Trying to destroy object that is already released to pool.");
        }
        // Runs before the object joins the free ones, so what lies there has already been through
        // the hook.
        if (onRelease_) onRelease_(*element);
        free_.push_back(std::move(element));
    }

private:
    Hook onGet_, onRelease_;
    std::vector<std::shared_ptr<T>> free_;
    int made_ = 0;
};

// One pool for each type of collection; what it hands out is empty.
template <class Collection>
class CollectionPool {
public:
    using Pointer = std::shared_ptr<Collection>;

    static Pointer Get() { return s_ListPool.Get(); }
    static void Release(Pointer toRelease) { s_ListPool.Release(std::move(toRelease)); }

private:
    // Clearing on return lets the elements go at once instead of at the next Get, while a vector
    // keeps its capacity.
    static inline ObjectPool<Collection> s_ListPool{nullptr, [](Collection& collection) { collection.clear(); }};
};

template <class T>
using ListPool = CollectionPool<std::vector<T>>;
template <class T>
using HashSetPool = CollectionPool<std::set<T>>;

}  // namespace game
