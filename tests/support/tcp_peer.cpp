/*
 * Plays a server on a loopback port, holding at most one connection. Each transfer is reported to
 * InFlight under the client's port, so Accept must come before Send or Receive.
 */
#include "support/tcp_peer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>

#include "base/in_flight.h"

namespace test {

using platform::InFlight;

namespace {

void Check(bool worked, const char* call) {
    if (!worked) throw std::runtime_error(std::string("TcpPeer: ") + call + " failed");
}

sockaddr* Generic(sockaddr_in& address) { return reinterpret_cast<sockaddr*>(&address); }

}  // namespace

TcpPeer::TcpPeer() : listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // Connections inherit both; the time-out turns a test that would hang into one that fails.
    const int on = 1;
    const timeval patience{30, 0};
    setsockopt(listener_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    setsockopt(listener_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);

    // Port 0 lets the system pick a free port, which getsockname then reads back.
    sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}, {}};
    socklen_t size = sizeof address;
    Check(bind(listener_, Generic(address), size) == 0 && listen(listener_, 4) == 0, "listen");
    getsockname(listener_, Generic(address), &size);
    port_ = ntohs(address.sin_port);
}

TcpPeer::~TcpPeer() {
    HangUp();
    StopListening();
}

void TcpPeer::Accept() {
    sockaddr_in client{};
    socklen_t size = sizeof client;
    const int next = accept(listener_, Generic(client), &size);
    Check(next >= 0, "accept");
    // HangUp must run before clientPort_ changes, since it reports under the old client's port.
    HangUp();
    connection_ = next;
    clientPort_ = ntohs(client.sin_port);
}

void TcpPeer::Send(platform::ByteView bytes) {
    // Counted before the bytes leave; otherwise the client could handle them before they were
    // known to be in flight.
    InFlight::Sent(clientPort_, bytes.size());
    Check(send(connection_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes), "send");
}

platform::Bytes TcpPeer::Receive(size_t count) {
    platform::Bytes bytes(count);
    // MSG_WAITALL blocks for the full count; a close cuts it short, so the buffer is trimmed to
    // what came.
    const ssize_t received = recv(connection_, bytes.data(), count, MSG_WAITALL);
    Check(received >= 0, "recv");
    bytes.resize(received);
    InFlight::Handled(clientPort_, bytes.size());
    return bytes;
}

void TcpPeer::HangUp() {
    if (connection_ < 0) return;
    // The close itself counts as 1, though it carries no bytes.
    InFlight::Sent(clientPort_, 1);
    close(std::exchange(connection_, -1));
}

void TcpPeer::StopListening() {
    if (listener_ >= 0) close(std::exchange(listener_, -1));
}

}  // namespace test
