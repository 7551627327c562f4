// A small HTTPS server on loopback, which hands every request to one function.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "services/secrets.h"

namespace services {

struct WebRequest {
    bool isPost = false;
    std::string path;   // decoded
    std::string query;  // as it was sent
};

struct WebReply {
    int status = 200;
    std::string body{};
    std::string contentType = "text/plain; charset=utf-8";

    static WebReply NotFound() { return {404, "not found\n"}; }
};

class HttpsServer {
public:
    // Takes the preferred port when it is free, else one that the kernel does not hand out by itself. Connections wait
    // until Serve.
    HttpsServer(const Secrets& secrets, int preferredPort);
    ~HttpsServer();

    int Port() const;
    // The handler is called on several threads at once.
    void Serve(std::function<WebReply(const WebRequest&)> handler);

private:
    struct Listener;
    std::unique_ptr<Listener> listener_;
};

}  // namespace services
