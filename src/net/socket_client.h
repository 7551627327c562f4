// The connection to the game server: cuts the incoming stream into payloads and posts them for the main thread.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "base/tcp_client.h"
#include "net/byte_array.h"

namespace game {

// The codes of socket events. All but Message are also raised on the event bus.
struct Protocal {
    static constexpr int Connect = 201;
    static constexpr int Exception = 202;
    static constexpr int Disconnect = 203;
    static constexpr int Message = 204;
    static constexpr int HeartBeat = 205;
    static constexpr int ConnectFailed = 206;
};

enum class DisType { Exception, Disconnect };

// The place where a network that needs IPv6 would have the address translated.
struct IPv6SupportMidleware {
    // "address&&ipv4" or "address&&ipv6".
    static std::string GetIPv6(const std::string& mHost, const std::string& mPort);
    static void getIPType(const std::string& serverIp, const std::string& serverPorts, std::string& newServerIp,
                          AddressFamily& mIPType);
};

// Driven from the main thread; the private callbacks run on the connection's own.
class SocketClient {
public:
    static constexpr size_t MAX_READ = 8192;
    static constexpr int32_t kLongestPayload = 16 << 20;

    void OnRegister() { memStream.reserve(MAX_READ); }
    void OnRemove();

    // To the server that the login page has chosen.
    void SendConnect();
    // Ends the connection before this one, and drops what it has posted.
    void ConnectServer(const std::string& host, int port);
    void Close();

    void SendMessage(ByteArray buffer);
    void WriteMessage(Bytes message);
    void SessionSend(Bytes bytes) { WriteMessage(std::move(bytes)); }

    // Of the frame that has not arrived whole yet.
    int64_t RemainingBytes() const;
    void PrintBytes() const;

private:
    void OnConnect();
    void OnReceive(ByteView bytes);
    void OnReceivedMessage(ByteView payload);
    void OnEnd(TcpClient::Ending ending, const std::string& why);
    static void OnDisconnected(DisType dis, const std::string& msg);

    mutable std::mutex streamLock_;
    Bytes memStream;  // received, and not yet a whole frame
    std::unique_ptr<TcpClient> client;
};

}  // namespace game
