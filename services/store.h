// What outlives the process: users, their tokens and their roles, in SQLite.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "services/rules/role.h"

struct sqlite3;

namespace services {

// Safe on any thread. Each call is one transaction, committed when it returns; a failure throws.
class Store {
public:
    explicit Store(const std::string& path);

    // Makes the device's user when it has none, files the token under it, and gives the user's id.
    int64_t LogInGuest(const std::string& deviceId, const std::string& token, int64_t now);
    // Nothing for a token that is unknown or too old.
    std::optional<int64_t> UserOf(const std::string& token, int64_t now);

    // A user has one role, with the same id.
    std::optional<Role> Load(int64_t roleId);
    void Save(const Role& role);
    // The role with the latest login.
    std::optional<int64_t> LatestRoleId();

private:
    std::mutex mutex_;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_;
};

}  // namespace services
