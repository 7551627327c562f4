// The far end of a TCP connection, played by hand on a loopback port. Every call blocks.
#pragma once

#include "base/bytes.h"

namespace test {

class TcpPeer {
public:
    TcpPeer();
    TcpPeer(const TcpPeer&) = delete;
    ~TcpPeer();

    int Port() const { return port_; }

    // Takes the next connection, and then hangs up on the one before.
    void Accept();
    // The bytes count as InFlight until the client has handled them.
    void Send(platform::ByteView bytes);
    // Fewer bytes only if the client closes first.
    platform::Bytes Receive(size_t count);
    void HangUp();
    // From now on a connection attempt is refused.
    void StopListening();

private:
    int listener_;
    int connection_ = -1;
    uint16_t port_ = 0;
    uint16_t clientPort_ = 0;
};

}  // namespace test
