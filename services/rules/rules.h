// The rules of the game: what a request does to a role, and what is sent back. They know neither sockets nor SQL.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "data/tables/tables.h"
#include "services/rules/role.h"

namespace services {

// What is not allowed, with the reason that the player is shown.
struct Refusal : std::runtime_error {
    using runtime_error::runtime_error;
};

// In the order of sending.
struct Replies : std::vector<std::unique_ptr<Message>> {
    template <std::derived_from<Message> T>
    void Add(T message) {
        push_back(std::make_unique<T>(std::move(message)));
    }
    void Add(Replies more) {
        for (auto& message : more) push_back(std::move(message));
    }
};

Role NewRole(const Tables& tables, int64_t id, int64_t seed, int32_t now);

// A login: the time away becomes offline income.
void Arrive(const Tables& tables, Role& role, int32_t now);

// Answers with pushes for what changed, then the reply. A Refusal leaves the role as it was.
// A heartbeat brings only the pushes; its reply is not a matter of the rules.
Replies Play(const Tables& tables, Role& role, const Message& request, int32_t now);

// Brings an online role up to now, changes it without asking any rule, and gives the pushes for that.
Replies Change(const Tables& tables, Role& role, const std::function<void(Role&)>& change, int32_t now);

// Without the speed-up multiple.
Money GoldPerSecond(const Tables& tables, const Role& role);

}  // namespace services
