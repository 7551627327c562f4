// One asynchronous TCP connection, served by a thread of its own.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/bytes.h"

namespace platform {

enum class AddressFamily { IPv4, IPv6 };

class TcpClient {
public:
    enum class Ending { NeverConnected, ClosedByPeer, Error };

    // All are called on the connection's thread, one at a time. An exception from onRead ends the connection with
    // Ending::Error, and nothing follows onEnd.
    struct Callbacks {
        std::function<void()> onConnect;
        std::function<void(ByteView)> onRead;
        std::function<void(const std::string& why)> onWriteError;
        std::function<void(Ending, const std::string& why)> onEnd;
    };

    // Starts connecting. One read delivers at most `readSize` bytes.
    TcpClient(const std::string& host, int port, AddressFamily family, size_t readSize, Callbacks callbacks);
    // Closes without a report; no callback runs after it. Not to be called from one.
    ~TcpClient();

    bool Connected() const;

    // Queues the bytes behind those of earlier calls, so that two writes never interleave.
    void Write(Bytes bytes);

private:
    class Connection;
    std::unique_ptr<Connection> connection_;
};

}  // namespace platform
