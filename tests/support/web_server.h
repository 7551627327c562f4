// A real HTTP server on a loopback port, whose answers a test writes.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace test {

class WebServer {
public:
    struct Answer {
        // How the body travels: Unsized has no Content-Length; the last three break off, fall silent or never end
        // after sending it.
        enum class Manner { Whole, Unsized, Cut, Stalled, Endless };

        std::string body{};
        int status = 200;
        Manner manner = Manner::Whole;
        std::string location{};
    };

    struct Request {
        std::string method;
        std::string target;  // the path and the query
        std::string body;
    };

    WebServer();
    ~WebServer();

    // The address of a path that begins with "/". The first call starts the server: until then there are no threads,
    // so a test may fork, and each child gets a server of its own.
    std::string Url(const std::string& path);

    // A path without an answer gets a 404.
    void Serve(const std::string& path, Answer answer);
    std::vector<Request> Requests() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace test
