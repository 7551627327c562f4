// The three servers the game needs, on loopback: the game server, the web API and the resource server.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "services/rules/role.h"

namespace services {

class LocalServices {
public:
    struct Folders {
        std::string home;       // all state lives here; it is made when missing
        std::string resources;  // what the resource server hands out
        std::string package{};  // the assets of the app package, when they are not `resources` too
    };

    // Listens by the time it returns, or throws one line that says why not.
    explicit LocalServices(const Folders& folders);
    ~LocalServices();

    // The file that tells the game where the services are.
    const std::string& SettingsPath() const;

    // The rest is for tests. Each call has taken effect when it returns.

    // The role that logged in last, with the gold it has earned by now. Both throw when there is none.
    Role Snapshot();
    // A player who is online is sent the changes that have a push; the board has none, and shows at the next login.
    void EditRole(const std::function<void(Role&)>& edit);
    // Runs on every role created from now on, before its first login.
    void PrepareNewRoles(std::function<void(Role&)> prepare);

    // Holds back what the game server sends from now on by so many seconds of the clock.
    void DelayReplies(double seconds);
    // Sends what has waited long enough. On the virtual clock, call it every frame before InFlight::Wait.
    void Pump();
    // Refuses the next request of that id; by default, the next of a logged-in role that is not a heartbeat.
    void RefuseNext(int32_t requestId = 0);
    void DropConnections();
    // The ids of the requests received since the last call, oldest first; only the latest thousand are kept.
    std::vector<int32_t> TakeRequestIds();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace services
