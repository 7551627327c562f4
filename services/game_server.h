// The game server's sockets: it cuts each stream into frames for the gateway, on one thread of its own.
#pragma once

#include <functional>
#include <memory>

#include "services/gateway.h"

namespace services {

class GameServer {
public:
    // Listens on a free loopback port.
    explicit GameServer(Gateway& gateway);
    ~GameServer();

    int Port() const;

    // Runs the work on the server's thread, where the gateway may be used, and waits for it.
    void Call(const std::function<void()>& work);

    // See LocalServices.
    void DelayReplies(double seconds);
    void Pump();
    void DropConnections();

private:
    class Connection;
    struct Listener;
    std::unique_ptr<Listener> listener_;
};

}  // namespace services
