// The base of plain objects that exist once and are made on first use.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "prelude.h"

namespace game {

// class AdMain : public Singleton<AdMain>
template <class T>
class Singleton {
public:
    // Safe on any thread.
    static T& Instance() {
        if (T* ready = published_.load(std::memory_order_acquire)) return *ready;
        return *SharedInstance();
    }

    // For a holder that keeps the instance beyond its replacement.
    static std::shared_ptr<T> SharedInstance() {
        const std::lock_guard hold(_lock);
        if (!_instance) {
            auto created = std::make_shared<T>();
            static_cast<Singleton&>(*created).newInstance();
            SetInstance(std::move(created));
        }
        return _instance;
    }

    // After null, the next read makes a new one. The old instance is destroyed here unless it is shared.
    static void SetInstance(std::shared_ptr<T> instance) {
        published_.store(instance.get(), std::memory_order_release);
        _instance.swap(instance);
    }

protected:
    virtual ~Singleton() = default;

    // Runs once the object is whole, before anyone else can see it.
    virtual void newInstance() {}

private:
    static inline std::mutex _lock;
    static inline std::shared_ptr<T> _instance;
    static inline std::atomic<T*> published_ = nullptr;
};

}  // namespace game
