#include "services/https_server.h"

#include <fmt/core.h>
#include <httplib.h>

#include <fstream>
#include <future>
#include <random>

namespace services {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr size_t kLargestBody = 16 << 10;
// Also the longest that a silent peer can hold up the end.
constexpr time_t kPatienceSeconds = 2;

// The kernel hands ports of this range to outgoing connections and to listeners that ask for any port. A port of the
// services from outside it cannot be taken while they restart, so that a game still running finds them again.
std::pair<int, int> EphemeralPorts() {
    int low = 32768, high = 60999;
    std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> low >> high;
    return {low, high};
}

// A free port below the ephemeral range, or -1 when none was found in a few tries.
int BindOutsideEphemeralRange(httplib::SSLServer& server) {
    constexpr int kLowest = 10000, kTries = 50;
    const int below = EphemeralPorts().first;
    if (below <= kLowest) return -1;
    std::random_device seed;
    std::uniform_int_distribution<int> pick(kLowest, below - 1);
    for (int i = 0; i < kTries; ++i) {
        if (const int port = pick(seed); server.bind_to_port(kLoopback, port)) return port;
    }
    return -1;
}

WebRequest Translate(const httplib::Request& request) {
    const size_t mark = request.target.find('?');
    return {request.method == "POST", request.path, mark == std::string::npos ? "" : request.target.substr(mark + 1)};
}

// The library limits only a body that states its length, and holds a copy of the file for every range asked for.
httplib::Server::HandlerResponse TurnAwayUnbounded(const httplib::Request& request, httplib::Response& response) {
    using enum httplib::Server::HandlerResponse;
    const bool statesLength = request.has_header("Content-Length") && !request.has_header("Transfer-Encoding");
    const bool bounded = request.method == "GET" || request.method == "HEAD" || statesLength;
    if (bounded && request.ranges.size() <= 1) return Unhandled;
    response.status = 400;
    return Handled;
}

}  // namespace

struct HttpsServer::Listener {
    explicit Listener(const Secrets& secrets) : server(secrets.certificateFile.c_str(), secrets.keyFile.c_str()) {}

    httplib::SSLServer server;
    int port = 0;
    std::future<bool> serving;
};

HttpsServer::HttpsServer(const Secrets& secrets, int preferredPort) : listener_(std::make_unique<Listener>(secrets)) {
    httplib::SSLServer& server = listener_->server;
    if (!server.is_valid()) {
        throw std::runtime_error(secrets.certificateFile + " or its key is damaged; delete it to have a new one made");
    }
    // The default would let another process listen on the same port.
    server.set_socket_options([](socket_t socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    server.set_tcp_nodelay(true).set_payload_max_length(kLargestBody).set_pre_routing_handler(TurnAwayUnbounded);
    server.set_keep_alive_max_count(1).set_keep_alive_timeout(kPatienceSeconds).set_read_timeout(kPatienceSeconds);

    int& port = listener_->port;
    const bool asPreferred = preferredPort > 0 && server.bind_to_port(kLoopback, preferredPort);
    port = asPreferred ? preferredPort : BindOutsideEphemeralRange(server);
    if (port < 0) port = server.bind_to_any_port(kLoopback);
    if (port < 0) throw std::runtime_error("cannot listen on a loopback port");
}

HttpsServer::~HttpsServer() {
    listener_->server.stop();
    if (listener_->serving.valid()) listener_->serving.wait();
}

int HttpsServer::Port() const { return listener_->port; }

void HttpsServer::Serve(std::function<WebReply(const WebRequest&)> handler) {
    const auto respond = [handler](const httplib::Request& request, httplib::Response& response) {
        WebReply reply{500, "internal error\n"};
        try {
            reply = handler(Translate(request));
        } catch (const std::exception& error) {
            fmt::print(stderr, "web server: {} failed: {}\n", request.path, error.what());
        }
        if (reply.status != 200) response.status = reply.status;
        response.set_content(reply.body, reply.contentType);
    };
    httplib::SSLServer& server = listener_->server;
    // Bounded, because matching recurses once for each character.
    const std::string anyPath = "/.{0,300}";
    server.Get(anyPath, respond).Post(anyPath, respond);

    listener_->serving = std::async(std::launch::async, [&server] { return server.listen_after_bind(); });
    // A stop that came before this would be missed.
    while (!server.is_running()) {
        if (listener_->serving.wait_for(std::chrono::microseconds(100)) == std::future_status::ready) {
            throw std::runtime_error("cannot accept connections");
        }
    }
}

}  // namespace services
