/*
 * Runs one TCP connection on an io_context with its own thread. Control goes from Resolve through
 * ConnectNext, which tries the addresses one after another, to Begin and then to Read, which
 * starts itself again after each delivery. Write may be called from another thread and only posts;
 * the queue itself is touched on the connection's thread. Failures to connect and read errors meet
 * in End, which reports once and closes the socket. InFlight is told of each port opened and
 * closed and of the bytes sent and handled.
 */
#include "base/tcp_client.h"

#include <atomic>
#include <deque>
#include <thread>
#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>

#include "base/in_flight.h"

namespace platform {

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;

// Apart from Connected and Write, everything runs on the thread.
class TcpClient::Connection {
public:
    Connection(const std::string& host, int port, AddressFamily family, size_t readSize, Callbacks callbacks)
        : callbacks_(std::move(callbacks)), readBuffer_(readSize) {
        // The lambda copies host, since the caller's string may be gone when it runs. It is posted
        // before the thread starts because run() returns at once when it has no work.
        asio::post(io_, [=, this] { Resolve(host, port, family == AddressFamily::IPv6 ? tcp::v6() : tcp::v4()); });
        thread_ = std::thread([this] { io_.run(); });
    }

    ~Connection() {
        // The order matters: after the join no handler can run, so Release may touch the socket
        // from this thread. A callback that got here would be joining its own thread.
        io_.stop();
        thread_.join();
        Release();
    }

    bool Connected() const { return connected_; }

    void Write(Bytes bytes) {
        // Counted before posting, so the bytes are on record before the connection's thread can
        // send them.
        InFlight::Sent(localPort_, bytes.size());
        asio::post(io_, [this, bytes = std::move(bytes)]() mutable {
            writes_.push_back(std::move(bytes));
            // The buffer being written stays at the front until its handler removes it, so a size
            // of 1 means that no write is under way.
            if (writes_.size() == 1) WriteNext();
        });
    }

private:
    static constexpr std::chrono::seconds kConnectPatience{10};

    void Resolve(const std::string& host, int port, tcp protocol) {
        if (port < 1 || port > UINT16_MAX) return End(Ending::NeverConnected, "no such port");
        deadline_.expires_after(kConnectPatience);
        // One deadline covers the name look-up and all the addresses together. The test of
        // connected_ catches a timer that had already expired when Begin cancelled it.
        deadline_.async_wait([this](error_code cancelled) {
            if (!cancelled && !connected_) End(Ending::NeverConnected, "no answer");
        });
        // If the look-up fails, `found` is empty and ConnectNext reports the error.
        resolver_.async_resolve(protocol, host, std::to_string(port), [this](error_code error, const auto& found) {
            for (const auto& entry : found) candidates_.push_back(entry.endpoint());
            ConnectNext(error);
        });
    }

    void ConnectNext(error_code error) {
        // End closes the socket, which makes a pending connect fail and come back here; it must
        // not try another address.
        if (ended_) return;
        // The message is that of the last address tried.
        if (candidates_.empty()) return End(Ending::NeverConnected, error.message());
        const tcp::endpoint server = candidates_.front();
        candidates_.pop_front();

        // Bound first, so that the conversation has its name before the server can speak.
        Release();
        socket_.open(server.protocol(), error);
        if (!error) socket_.set_option(tcp::no_delay(true), error);
        // Port 0 lets the system choose a free port, which is read back on the next line.
        if (!error) socket_.bind({server.protocol(), 0}, error);
        if (!error) localPort_ = socket_.local_endpoint(error).port();
        if (error) return ConnectNext(error);
        InFlight::Opened(localPort_);
        socket_.async_connect(server, [this](error_code error) { error || ended_ ? ConnectNext(error) : Begin(); });
    }

    void Begin() {
        deadline_.cancel();
        connected_ = true;
        callbacks_.onConnect();
        connecting_.reset();
        Read();
    }

    void Read() {
        socket_.async_read_some(asio::buffer(readBuffer_), [this](error_code error, size_t count) {
            if (error) return End(error == asio::error::eof ? Ending::ClosedByPeer : Ending::Error, error.message());
            try {
                callbacks_.onRead({readBuffer_.data(), count});
            } catch (const std::exception& failure) {
                return End(Ending::Error, failure.what());
            }
            // Reported only once onRead has returned, so bytes still being processed do not count
            // as handled.
            InFlight::Handled(localPort_, count);
            Read();
        });
    }

    void WriteNext() {
        asio::async_write(socket_, asio::buffer(writes_.front()), [this](error_code error, size_t) {
            // A failed write is reported and dropped, and the queue moves on. It does not call
            // End.
            if (error && !ended_) callbacks_.onWriteError(error.message());
            writes_.pop_front();
            if (!writes_.empty()) WriteNext();
        });
    }

    void End(Ending ending, const std::string& why) {
        // The first ending wins. Closing the socket below aborts a pending read, whose handler
        // calls End again and stops here.
        if (std::exchange(ended_, true)) return;
        connected_ = false;
        deadline_.cancel();
        callbacks_.onEnd(ending, why);
        Release();
        connecting_.reset();
    }

    void Release() {
        // The exchange makes sure that a port is reported closed once, though both End and the
        // destructor come through here.
        if (const uint16_t port = localPort_.exchange(0)) InFlight::Closed(port);
        error_code ignored;
        socket_.close(ignored);
    }

    Callbacks callbacks_;
    InFlight::Token connecting_ = InFlight::Begin();
    Bytes readBuffer_;
    // A deque, because adding at the back leaves the front element, which async_write is reading,
    // where it is.
    std::deque<Bytes> writes_;
    std::deque<tcp::endpoint> candidates_;
    // Atomic, like connected_, because other threads read it; ended_ belongs to the connection's
    // thread alone.
    std::atomic<uint16_t> localPort_ = 0;
    std::atomic<bool> connected_ = false;
    bool ended_ = false;

    // Declared before the resolver, socket and timer, which refer to it and so must be destroyed
    // first.
    asio::io_context io_;
    tcp::resolver resolver_{io_};
    tcp::socket socket_{io_};
    asio::steady_timer deadline_{io_};
    std::thread thread_;
};

TcpClient::TcpClient(const std::string& host, int port, AddressFamily family, size_t readSize, Callbacks callbacks)
    : connection_(std::make_unique<Connection>(host, port, family, readSize, std::move(callbacks))) {}

TcpClient::~TcpClient() = default;

bool TcpClient::Connected() const { return connection_->Connected(); }

void TcpClient::Write(Bytes bytes) { connection_->Write(std::move(bytes)); }

}  // namespace platform
