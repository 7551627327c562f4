// What the engine knows about a registered type of component.
#pragma once

#include <memory>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

#include "engine/component.h"

namespace platform {

class JsonValue;

// Which copy stands for which original while a tree is copied.
class CopyMap {
public:
    void Add(const Tracked& original, Tracked& copy) { copies_[&original] = &copy; }

    // A reference to something outside the tree stays as it is.
    template <class T>
    void Repoint(Ref<T>& reference) const {
        const auto found = copies_.find(reference.Get());
        if (found != copies_.end()) reference = static_cast<T*>(found->second);
    }

private:
    std::unordered_map<const Tracked*, Tracked*> copies_;
};

struct ComponentType {
    std::string_view name;
    std::unique_ptr<Component> (*create)();
    void (*read)(Component&, const JsonValue& fields);
    std::unique_ptr<Component> (*copy)(const Component&);
    void (*repoint)(Component&, const CopyMap&);

    static bool Register(const std::type_info& info, const ComponentType& type);
    // Null for a type that is not registered.
    static const ComponentType* Named(std::string_view name);
    static const ComponentType* Of(const Component& component);
};

}  // namespace platform
