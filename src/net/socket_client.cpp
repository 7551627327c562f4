/*
 * Keeps one TCP connection at a time and cuts its byte stream into whole messages. The callbacks
 * bound in ConnectServer run on the connection's own thread, so they hand results over as events
 * in NetworkManager's queue or write to the log. Received bytes collect in memStream, under
 * streamLock_, until a length prefix and its payload are both there. Sending goes straight through
 * WriteMessage to the client, and a send without a live connection is reported as an Exception
 * event.
 */
#include "net/socket_client.h"

#include "base/digest.h"
#include "base/text.h"
#include "core/constants.h"
#include "core/debugger.h"
#include "net/message.h"
#include "net/network_manager.h"

namespace game {

std::string IPv6SupportMidleware::GetIPv6(const std::string& mHost, const std::string&) { return mHost + "&&ipv4"; }

void IPv6SupportMidleware::getIPType(const std::string& serverIp, const std::string& serverPorts,
                                     std::string& newServerIp, AddressFamily& mIPType) {
    // For the host "game" the text is "game&&ipv4": two parts, the second not "ipv6", so the host
    // is kept and the family is IPv4.
    const std::vector<std::string> parts = text::Split(GetIPv6(serverIp, serverPorts), "&&");
    const bool translated = parts.size() >= 2 && parts[1] == "ipv6";
    newServerIp = translated ? parts[0] : serverIp;
    mIPType = translated ? AddressFamily::IPv6 : AddressFamily::IPv4;
}

void SocketClient::OnRemove() {
    Close();
    memStream = Bytes();
}

void SocketClient::SendConnect() { ConnectServer(AppConst::SocketAddress, AppConst::SocketPort); }

void SocketClient::ConnectServer(const std::string& host, int port) {
    Close();
    // Comes after the old client is gone and before the new one exists, or a queued Disconnect of
    // the old connection would be taken for the new one's.
    NetworkManager::DropEvents();
    // Part of a frame left from the old connection would be read as the start of the new stream
    // and put every later length out of step.
    memStream.clear();

    std::string address;
    AddressFamily family{};
    IPv6SupportMidleware::getIPType(host, std::to_string(port), address, family);
    if (address.empty()) address = host;
    Debugger::Log(fmt::format("host:{}---port:{}", address, port));

    TcpClient::Callbacks callbacks{
        .onConnect = std::bind_front(&SocketClient::OnConnect, this),
        .onRead = std::bind_front(&SocketClient::OnReceive, this),
        .onWriteError = [](const std::string& why) { Debugger::LogError("OnWrite--->>>" + why); },
        .onEnd = std::bind_front(&SocketClient::OnEnd, this),
    };
    // The callbacks hold a bare this. The client is the last member declared, so it is destroyed
    // first, while the lock and the buffer that the callbacks use still exist.
    client = std::make_unique<TcpClient>(address, port, family, MAX_READ, std::move(callbacks));
}

void SocketClient::Close() {
    if (!client) return;
    client.reset();
    Debugger::LogWarning("Socket 断开了 连接");
}

void SocketClient::SendMessage(ByteArray buffer) { WriteMessage(buffer.ToArray()); }

void SocketClient::WriteMessage(Bytes message) {
    if (client && client->Connected()) return client->Write(std::move(message));
    Close();
    OnDisconnected(DisType::Exception, "client.connected----->> false");
}

int64_t SocketClient::RemainingBytes() const {
    const std::scoped_lock lock(streamLock_);
    return std::ssize(memStream);
}

void SocketClient::PrintBytes() const {
    const std::scoped_lock lock(streamLock_);
    Debugger::Log(ToHex(memStream));
}

void SocketClient::OnConnect() { NetworkManager::AddEvent(Protocal::Connect, {}); }

void SocketClient::OnReceive(ByteView bytes) {
    const std::scoped_lock lock(streamLock_);
    memStream.insert(memStream.end(), bytes.begin(), bytes.end());
    ByteView rest = memStream;
    // One read may bring several frames, or the end of one and the start of the next. Whole ones
    // are posted in order, and the remainder waits in memStream for the next read.
    while (std::ssize(rest) > frame::kLengthSize) {
        const int32_t length = ByteArray(rest.first(frame::kLengthSize)).readInt();
        // Tested before waiting for the payload: a nonsense length would otherwise keep the buffer
        // growing for a frame that never completes. The limit is 16 << 20, or 16,777,216 bytes.
        if (length < 0 || length > kLongestPayload) throw WireError(fmt::format("a frame of {} bytes", length));
        if (std::ssize(rest) - frame::kLengthSize < length) break;
        OnReceivedMessage(rest.subspan(frame::kLengthSize, length));
        rest = rest.subspan(frame::kLengthSize + length);
    }
    // The view points into memStream, so the consumed bytes are erased once, after the loop;
    // erasing inside it would invalidate the view.
    memStream.erase(memStream.begin(), memStream.end() - std::ssize(rest));
}

void SocketClient::OnReceivedMessage(ByteView payload) {
    NetworkManager::AddEvent(Protocal::Message, ByteArray(payload));
}

void SocketClient::OnEnd(TcpClient::Ending ending, const std::string& why) {
    if (ending == TcpClient::Ending::ClosedByPeer) return OnDisconnected(DisType::Disconnect, "bytesRead < 1");
    if (ending == TcpClient::Ending::Error) return OnDisconnected(DisType::Exception, why);
    Debugger::LogError(why);
    NetworkManager::AddEvent(Protocal::ConnectFailed, {});
}

void SocketClient::OnDisconnected(DisType dis, const std::string& msg) {
    const bool failed = dis == DisType::Exception;
    NetworkManager::AddEvent(failed ? Protocal::Exception : Protocal::Disconnect, {});
    Debugger::LogWarning(
        fmt::format("Connection was closed by the server:>{} Distype:>{}", msg, failed ? "Exception" : "Disconnect"));
}

}  // namespace game
