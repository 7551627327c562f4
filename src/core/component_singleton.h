// The base of scene components that exist once: the first one created wins, and later copies destroy their node.
#pragma once

#include "engine/node.h"
#include "prelude.h"

namespace game {

template <class T>
class ComponentSingleton : public Component {
public:
    // Empty before one is created, and again once it is destroyed.
    static Ref<T> Instance() { return _instance; }

protected:
    // An override calls this first.
    void OnCreate() override {
        if (_instance) return GetNode().Destroy();
        trans = GetNode();
        _instance = static_cast<T*>(this);
    }

    Ref<Node> trans;

private:
    static inline Ref<T> _instance;
};

}  // namespace game
