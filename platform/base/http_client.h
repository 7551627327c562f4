// HTTP and HTTPS requests. No other scheme is spoken, and certificates are always checked.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/bytes.h"

namespace platform {

using HttpForm = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string url;
    std::optional<HttpForm> form{};  // makes the request a POST
    std::string saveTo{};            // a file for the body, in place of memory; a failed request leaves none
    uint64_t sizeLimit = 64 << 20;   // a longer body fails the request
    double stallSeconds = 15;        // so does this much wall time without a byte
    std::function<void(uint64_t received)> onProgress{};  // on the performing thread
    std::function<void(ByteView piece)> onBody{};         // each piece of the body as it arrives, before onProgress
};

struct HttpResponse {
    std::string error;  // empty on success; a status outside 2xx is an error
    Bytes body;
};

// Performs requests one at a time, and keeps its connections open between them.
class HttpClient {
public:
    HttpClient();
    ~HttpClient();

    // Blocks until the request is over.
    HttpResponse Perform(const HttpRequest& request);
    // From any thread: fails the running request at once, and every later one.
    void Cancel();

    // Trusts the certificates in this PEM file besides those of the system; an empty path takes that back.
    static void TrustAlso(std::string caFile);

private:
    void* transfers_;
    std::atomic<bool> cancelled_ = false;
};

// A request under way on a thread of its own; it counts as InFlight until done. Destroying it abandons it.
class HttpCall {
public:
    explicit HttpCall(HttpRequest request);
    ~HttpCall();

    // Null until the request is over.
    HttpResponse* Response();

private:
    struct Job;
    std::unique_ptr<Job> job_;
};

// "a=1&b=2", percent-encoded: the body of a POST, or a query.
std::string EncodeForm(const HttpForm& form);

// Whether the text begins with "http://" or "https://", in any case.
bool IsWebAddress(std::string_view url);

}  // namespace platform
