// The game server above its sockets: who is logged in where, and each request's way through rules and store.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>

#include "services/rules/rules.h"
#include "services/store.h"

namespace services {

// Used on one thread.
class Gateway {
public:
    // One connection.
    class Peer {
    public:
        virtual ~Peer() = default;
        virtual void Send(const Replies& replies) = 0;
        // After what has been sent. No frame of this peer is delivered any more.
        virtual void HangUp() = 0;

    private:
        friend Gateway;
        std::optional<int32_t> nextOrder_;
        std::optional<int64_t> userId_;
    };

    Gateway(const Tables& tables, Store& store, int32_t checkConstant);

    // A request, without its length word. Whatever it changes is stored before anything is sent.
    void OnFrame(Peer& peer, ByteArray frame);
    // Before the peer is destroyed.
    void OnGone(Peer& peer);

    // See LocalServices.
    Role Snapshot();
    void EditRole(const std::function<void(Role&)>& edit);
    std::function<void(Role&)> prepareNewRole;
    std::optional<int32_t> refuseNext;
    std::deque<int32_t> requestIds;

private:
    bool IsOnline(const Peer& peer) const;
    void RefuseIfAsked(const Peer& peer, int32_t requestId);
    Replies Answer(Peer& peer, const Message& request);
    Replies LogInUser(Peer& peer, const std::string& token, const std::string& adSource);
    Replies LogInRole(Peer& peer, Role role);
    void AddHeartbeat(Replies& replies) const;
    Role LatestRole();

    const Tables& tables_;
    Store& store_;
    const int32_t checkConstant_;
    const double startedAt_;
    std::map<int64_t, Peer*> online_;  // by role id
};

}  // namespace services
