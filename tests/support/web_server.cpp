/*
 * Runs httplib on its own thread and answers from a table the test fills. Url starts it on demand,
 * Serve and Handle share the table under a mutex, and every request is recorded before it is
 * answered. Bodies that are not Whole go out through Send.
 */
#include "support/web_server.h"

#include <httplib.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace test {

struct WebServer::State {
    void Start() {
        const auto handle = std::bind_front(&State::Handle, this);
        server.Get(".*", handle).Post(".*", httplib::Server::Handler(handle));
        server.set_keep_alive_max_count(1).set_tcp_nodelay(true);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::jthread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }

    void Handle(const httplib::Request& request, httplib::Response& response) {
        const std::scoped_lock lock(mutex);
        requests.push_back({request.method, request.target, request.body});
        // A path with no entry gets the 404; the copy lets the body be sent after the lock is
        // gone.
        const Answer answer = answers.contains(request.path) ? answers[request.path] : Answer{.status = 404};
        response.status = answer.status;
        if (!answer.location.empty()) response.set_header("Location", answer.location);
        if (answer.manner == Answer::Manner::Whole) return response.set_content(answer.body, "text/plain");
        // The answer is captured by value because httplib calls the provider after Handle has
        // returned.
        response.set_chunked_content_provider(
            "text/plain", [=, this](size_t, httplib::DataSink& sink) { return Send(answer, sink); });
    }

    // Called again for as long as it returns true without ending the body.
    bool Send(const Answer& answer, httplib::DataSink& sink) {
        if (!answer.body.empty() && !sink.write(answer.body.data(), answer.body.size())) return false;
        // Blocks until the destructor sets stopping, then returns false, so the connection breaks
        // off.
        if (answer.manner == Answer::Manner::Stalled) stopping.wait(false);
        if (answer.manner == Answer::Manner::Unsized) sink.done();
        return answer.manner == Answer::Manner::Unsized || answer.manner == Answer::Manner::Endless;
    }

    httplib::Server server;
    int port = 0;
    std::mutex mutex;
    std::map<std::string, Answer> answers;
    std::vector<Request> requests;
    std::atomic<bool> stopping = false;
    // Declared last, so it is joined before the members it uses are destroyed.
    std::jthread thread;
};

WebServer::WebServer() : state_(std::make_unique<State>()) {}

WebServer::~WebServer() {
    // Wakes a Stalled answer, which would otherwise keep the server's thread from ending and block
    // the join.
    state_->stopping = true;
    state_->stopping.notify_all();
    state_->server.stop();
}

std::string WebServer::Url(const std::string& path) {
    if (state_->port == 0) state_->Start();
    return "http://127.0.0.1:" + std::to_string(state_->port) + path;
}

void WebServer::Serve(const std::string& path, Answer answer) {
    const std::scoped_lock lock(state_->mutex);
    state_->answers[path] = std::move(answer);
}

std::vector<WebServer::Request> WebServer::Requests() const {
    const std::scoped_lock lock(state_->mutex);
    return state_->requests;
}

}  // namespace test
