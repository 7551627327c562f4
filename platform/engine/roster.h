// The running components of one kind, for the systems that visit them all.
#pragma once

#include <span>
#include <vector>

namespace platform {

// A component joins in OnEnable and leaves in OnDisable, so no pointer here ever dangles.
template <class T>
class Roster {
public:
    // In the order they joined.
    static std::span<T* const> All() { return Members(); }
    static void Join(T& member) { Members().push_back(&member); }
    static void Leave(T& member) { std::erase(Members(), &member); }

private:
    // Never destroyed: members held by statics leave as the process ends.
    static std::vector<T*>& Members() {
        static auto& members = *new std::vector<T*>;
        return members;
    }
};

}  // namespace platform
