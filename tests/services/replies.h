// Looking into what the game server sent.
#pragma once

#include <string>
#include <vector>

#include "services/rules/rules.h"

namespace services {

inline std::vector<int32_t> Ids(const Replies& replies) {
    std::vector<int32_t> ids;
    for (const auto& reply : replies) ids.push_back(reply->getId());
    return ids;
}

// The first message of that class; there must be one.
template <class T>
T Find(const Replies& replies) {
    for (const auto& reply : replies) {
        if (reply->getId() == T::kId) return reply->As<T>();
    }
    throw std::runtime_error("no message " + std::to_string(T::kId) + " was sent");
}

}  // namespace services
