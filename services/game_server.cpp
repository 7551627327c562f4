/*
 * Accepts loopback connections, cuts what they send into whole frames for the gateway and carries
 * its replies back. Bytes gather in a connection until a frame is complete; replies pass from Send
 * through the listener's one queue, where they may wait for the clock, to Write. Once the thread
 * runs, connections, queue and gateway are used on it alone, so they need no lock. Other threads
 * come in through Call; only the fixed port and the atomic nextDue are read directly.
 */
#include "services/game_server.h"

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <cmath>
#include <future>
#include <set>
#include <thread>

#include "base/clock.h"
#include "base/in_flight.h"

namespace services {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;

constexpr int32_t kLargestFrame = 64 << 10;
// A peer that lets this much pile up unread is dropped.
constexpr size_t kLargestBacklog = 4 << 20;
constexpr std::chrono::milliseconds kAcceptPause{100};

}  // namespace

struct GameServer::Listener {
    // Replies that wait for the clock.
    struct Held {
        double due;
        std::shared_ptr<Connection> connection;
        Bytes bytes;
    };

    explicit Listener(Gateway& gateway) : gateway(gateway) {}
    void Accept();
    void Hold(std::shared_ptr<Connection> connection, Bytes bytes);
    void Release();

    Gateway& gateway;
    // The acceptor and the timers are built on this, so it is declared before them and outlives
    // them.
    asio::io_context io;
    tcp::acceptor acceptor{io, {asio::ip::address_v4::loopback(), 0}, false};
    const int port = acceptor.local_endpoint().port();
    asio::steady_timer acceptTimer{io}, releaseTimer{io};
    // Keeps a connection alive until Close takes it out; pending handlers and held replies have
    // shares of their own.
    std::set<std::shared_ptr<Connection>> connections;
    double delay = 0;
    std::deque<Held> held;
    // Atomic because Pump reads it on the caller's thread. Infinity means that nothing is held.
    std::atomic<double> nextDue = INFINITY;
    std::thread thread;
};

class GameServer::Connection : public Gateway::Peer, public std::enable_shared_from_this<Connection> {
public:
    Connection(Listener& listener, tcp::socket socket) : listener_(listener), socket_(std::move(socket)) {
        error_code ignored;  // a socket that fails here fails its first read too
        socket_.set_option(tcp::no_delay(true), ignored);
        clientPort_ = socket_.remote_endpoint(ignored).port();
    }

    void Read() {
        // Only one read is pending at a time, as chunk_ is its buffer. The captured share keeps
        // the connection alive until the handler has run, even if Close has meanwhile erased it
        // from the set.
        socket_.async_read_some(asio::buffer(chunk_),
                                [this, self = shared_from_this()](error_code error, size_t count) {
                                    if (error) return Close();
                                    received_.insert(received_.end(), chunk_.begin(), chunk_.begin() + count);
                                    CutFrames();
                                    // Reported after CutFrames, so a reply that was written at
                                    // once has already been counted as sent.
                                    InFlight::Handled(clientPort_, count);
                                    if (!leaving_) Read();
                                });
    }

    // One write for all, so that pushes and their reply reach the client in the same frame.
    void Send(const Replies& replies) override {
        Bytes bytes;
        for (const auto& reply : replies) {
            const ByteArray framed = frame::OfReply(*reply);
            bytes.insert(bytes.end(), framed.GetBuffer().begin(), framed.GetBuffer().end());
        }
        listener_.Hold(shared_from_this(), std::move(bytes));
    }

    void Write(const Bytes& bytes) {
        if (leaving_) return;
        InFlight::Sent(clientPort_, bytes.size());
        queued_.insert(queued_.end(), bytes.begin(), bytes.end());
        // Counts only what waits behind the write in progress, not that write itself.
        if (queued_.size() > kLargestBacklog) return Close();
        if (writing_.empty()) WriteQueued();
    }

    void HangUp() override {
        if (std::exchange(leaving_, true)) return;
        InFlight::Sent(clientPort_, 1);
        // The gateway forgets the peer at once, while bytes already being written or queued still
        // go out; WriteQueued closes the socket after the last of them.
        listener_.gateway.OnGone(*this);
        if (writing_.empty()) Close();
    }

private:
    void CutFrames() {
        ByteView rest = received_;
        while (!leaving_ && rest.size() >= frame::kLengthSize) {
            const int32_t length = ByteArray(rest.first(frame::kLengthSize)).readInt();
            if (length < frame::RequestHeader::kSize || length > kLargestFrame) return HangUp();
            // The length leaves out its own word: for a length of 100, the frame waits until
            // kLengthSize + 100 bytes are here. The remainder stays in received_ for the next
            // read.
            if (std::ssize(rest) < frame::kLengthSize + length) break;
            listener_.gateway.OnFrame(*this, ByteArray(rest.subspan(frame::kLengthSize, length)));
            rest = rest.subspan(frame::kLengthSize + length);
        }
        // `rest` is a view into received_, so the used bytes are removed once, after the loop.
        received_.erase(received_.begin(), received_.end() - std::ssize(rest));
    }

    void WriteQueued() {
        // The buffer of a running write must not change, so new bytes collect in queued_. An empty
        // writing_ is the sign that no write is running.
        writing_ = std::exchange(queued_, {});
        if (writing_.empty()) return leaving_ ? Close() : void();
        asio::async_write(socket_, asio::buffer(writing_), [this, self = shared_from_this()](error_code error, size_t) {
            error ? Close() : WriteQueued();
        });
    }

    // May run twice, as closing makes a pending read or write fail and come here again. The second
    // time finds nothing left to undo.
    void Close() {
        leaving_ = true;
        listener_.gateway.OnGone(*this);
        error_code ignored;
        socket_.close(ignored);
        listener_.connections.erase(shared_from_this());
    }

    Listener& listener_;
    tcp::socket socket_;
    uint16_t clientPort_ = 0;
    std::array<uint8_t, 4096> chunk_;
    Bytes received_, queued_, writing_;
    bool leaving_ = false;
};

void GameServer::Listener::Accept() {
    acceptor.async_accept([this](error_code error, tcp::socket socket) {
        if (error) {
            // Out of descriptors, most likely; trying again at once would spin.
            acceptTimer.expires_after(kAcceptPause);
            return acceptTimer.async_wait([this](error_code) { Accept(); });
        }
        const auto connection = std::make_shared<Connection>(*this, std::move(socket));
        connections.insert(connection);
        connection->Read();
        Accept();
    });
}

// Everything goes through the one queue, so nothing overtakes a delayed reply.
void GameServer::Listener::Hold(std::shared_ptr<Connection> connection, Bytes bytes) {
    // A new delay does not touch replies already held: if one is due at 10.5 and the delay drops
    // to 0 at 10.0, the next reply still waits behind it until 10.5.
    held.push_back({Clock::Steady() + delay, std::move(connection), std::move(bytes)});
    Release();
}

void GameServer::Listener::Release() {
    for (; !held.empty() && held.front().due <= Clock::Steady(); held.pop_front()) {
        held.front().connection->Write(held.front().bytes);
    }
    nextDue = held.empty() ? INFINITY : held.front().due;
    // The virtual clock does not move with real time, so there Pump does the releasing instead of
    // a timer.
    if (held.empty() || Clock::IsVirtual()) return;
    // The extra millisecond makes up for rounding down, so that the reply is due on waking: 250.4
    // ms left gives 251. Setting the timer anew cancels the earlier wait, whose handler then does
    // nothing.
    releaseTimer.expires_after(std::chrono::milliseconds(1 + std::lround((nextDue - Clock::Steady()) * 1000)));
    releaseTimer.async_wait([this](error_code cancelled) {
        if (!cancelled) Release();
    });
}

GameServer::GameServer(Gateway& gateway) : listener_(std::make_unique<Listener>(gateway)) {
    // Comes before the thread starts, because run() returns at once when it has no work.
    listener_->Accept();
    listener_->thread = std::thread([&io = listener_->io] { io.run(); });
}

GameServer::~GameServer() {
    DropConnections();
    // An accept or its pause is always pending, so run() would not return by itself.
    listener_->io.stop();
    listener_->thread.join();
}

int GameServer::Port() const { return listener_->port; }

// An exception from the work is thrown again here, in the caller. Must not be called on the
// server's own thread, which would wait for itself.
void GameServer::Call(const std::function<void()>& work) {
    std::packaged_task<void()> task(work);
    std::future<void> done = task.get_future();
    asio::post(listener_->io, [task = std::move(task)]() mutable { task(); });
    done.get();
}

void GameServer::DelayReplies(double seconds) {
    Call([&] { listener_->delay = seconds; });
}

void GameServer::Pump() {
    if (listener_->nextDue <= Clock::Steady()) Call([&] { listener_->Release(); });
}

void GameServer::DropConnections() {
    Call([&] {
        // Goes through a copy, since HangUp may close a connection and so erase it from the set.
        for (const auto& connection : std::set(listener_->connections)) connection->HangUp();
    });
}

}  // namespace services
