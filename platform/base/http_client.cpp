#include "base/http_client.h"

#include <curl/curl.h>
#include <fmt/core.h>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "base/in_flight.h"
#include "base/text.h"

namespace platform {
namespace {

using WallClock = std::chrono::steady_clock;

std::mutex trustMutex;
std::string furtherCaFile;

bool HasScheme(std::string_view url, std::string_view scheme) { return text::Lower(url).starts_with(scheme); }

std::string HostsWithoutProxy() {
    const char* listed = getenv("no_proxy") ? getenv("no_proxy") : getenv("NO_PROXY");
    if (listed && listed == std::string_view("*")) return listed;
    return fmt::format("localhost,127.0.0.0/8,::1,{}", listed ? listed : "");
}

// One request, from its set-up to its verdict.
class Transfer {
public:
    Transfer(CURLM* transfers, const HttpRequest& request, const std::atomic<bool>& cancelled)
        : transfers_(transfers), request_(request), cancelled_(cancelled) {
        Set(CURLOPT_URL, request.url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_REDIR_PROTOCOLS_STR, HasScheme(request.url, "https:") ? "https" : "http,https");
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, 8L);
        Set(CURLOPT_FAILONERROR, 1L);
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_QUICK_EXIT, 1L);  // cancelling does not wait for a name look-up
        Set(CURLOPT_NOPROXY, HostsWithoutProxy().c_str());
        Set(CURLOPT_BUFFERSIZE, 256L << 10);
        Set(CURLOPT_WRITEDATA, this);
        Set(
            CURLOPT_WRITEFUNCTION, +[](char* data, size_t, size_t size, void* self) {
                return static_cast<Transfer*>(self)->Take({reinterpret_cast<uint8_t*>(data), size}) ? size : 0;
            });
        if (request.form) Set(CURLOPT_COPYPOSTFIELDS, EncodeForm(*request.form).c_str());

        // The system's certificates stay trusted through its certificate folder, which is read on demand.
        const std::scoped_lock lock(trustMutex);
        if (!furtherCaFile.empty()) Set(CURLOPT_CAINFO, furtherCaFile.c_str());
    }

    Transfer(const Transfer&) = delete;

    ~Transfer() {
        curl_multi_remove_handle(transfers_, handle_);
        curl_easy_cleanup(handle_);
    }

    HttpResponse Run() {
        const bool toFile = !request_.saveTo.empty();
        if (toFile && !(file_ = fopen(request_.saveTo.c_str(), "wbe"))) return {WriteError(), {}};
        Fail(Exchange());
        if (toFile && fclose(file_) != 0) Fail(WriteError());
        if (response_.error.empty()) return std::move(response_);
        if (toFile) remove(request_.saveTo.c_str());
        return {response_.error, {}};
    }

private:
    void Set(CURLoption option, auto value) { curl_easy_setopt(handle_, option, value); }

    // The error, or nothing.
    std::string Exchange() {
        if (!IsWebAddress(request_.url)) return "not an http or https address";
        curl_multi_add_handle(transfers_, handle_);
        for (int running = 1; !cancelled_; curl_multi_poll(transfers_, nullptr, 0, 100, nullptr)) {
            if (const CURLMcode code = curl_multi_perform(transfers_, &running)) return curl_multi_strerror(code);
            if (running == 0) return Verdict();
            const std::chrono::duration<double> silence = WallClock::now() - lastByte_;
            if (silence.count() > request_.stallSeconds) return "the server stopped answering";
        }
        return "cancelled";
    }

    std::string Verdict() {
        int left = 0;
        const CURLcode code = curl_multi_info_read(transfers_, &left)->data.result;
        if (code != CURLE_OK && code != CURLE_HTTP_RETURNED_ERROR) return curl_easy_strerror(code);
        long status = 0;
        curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
        return status / 100 == 2 ? "" : fmt::format("HTTP status {}", status);
    }

    // A fast server can queue up far more than one read; a cancel is seen between its pieces.
    bool Take(ByteView chunk) {
        if (cancelled_) return Fail("cancelled");
        lastByte_ = WallClock::now();
        received_ += chunk.size();
        if (received_ > request_.sizeLimit) return Fail(fmt::format("more than {} bytes", request_.sizeLimit));
        try {
            if (request_.onBody) request_.onBody(chunk);
            if (!file_) response_.body.insert(response_.body.end(), chunk.begin(), chunk.end());
            if (file_ && fwrite(chunk.data(), 1, chunk.size(), file_) != chunk.size()) return Fail(WriteError());
            if (request_.onProgress) request_.onProgress(received_);
        } catch (const std::exception& failure) {  // it may not unwind through libcurl
            return Fail(failure.what());
        }
        return true;
    }

    // The first error is the cause, and is kept.
    bool Fail(std::string error) {
        if (response_.error.empty()) response_.error = std::move(error);
        return false;
    }

    std::string WriteError() const {
        return fmt::format("cannot write {}: {}", request_.saveTo, std::generic_category().message(errno));
    }

    CURLM* transfers_;
    const HttpRequest& request_;
    const std::atomic<bool>& cancelled_;
    CURL* handle_ = curl_easy_init();
    FILE* file_ = nullptr;
    HttpResponse response_;
    uint64_t received_ = 0;
    WallClock::time_point lastByte_ = WallClock::now();
};

}  // namespace

HttpClient::HttpClient() {
    [[maybe_unused]] static const CURLcode once = curl_global_init(CURL_GLOBAL_DEFAULT);
    transfers_ = curl_multi_init();
}

HttpClient::~HttpClient() { curl_multi_cleanup(transfers_); }

HttpResponse HttpClient::Perform(const HttpRequest& request) { return Transfer(transfers_, request, cancelled_).Run(); }

void HttpClient::Cancel() {
    cancelled_ = true;
    curl_multi_wakeup(transfers_);
}

void HttpClient::TrustAlso(std::string caFile) {
    const std::scoped_lock lock(trustMutex);
    furtherCaFile = std::move(caFile);
}

struct HttpCall::Job {
    HttpClient client;
    HttpResponse response;
    std::atomic<bool> done = false;
    std::jthread thread;
};

HttpCall::HttpCall(HttpRequest request) : job_(std::make_unique<Job>()) {
    job_->thread = std::jthread([&job = *job_, request = std::move(request), token = InFlight::Begin()]() mutable {
        job.response = job.client.Perform(request);
        job.done = true;
        token.reset();
    });
}

HttpCall::~HttpCall() { job_->client.Cancel(); }

HttpResponse* HttpCall::Response() { return job_->done ? &job_->response : nullptr; }

std::string EncodeForm(const HttpForm& form) {
    std::vector<std::string> fields;
    for (const auto& [name, value] : form)
        fields.push_back(text::PercentEncode(name) + "=" + text::PercentEncode(value));
    return text::Join(fields, "&");
}

bool IsWebAddress(std::string_view url) { return HasScheme(url, "http://") || HasScheme(url, "https://"); }

}  // namespace platform
