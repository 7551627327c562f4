// Fetches what an address names: "http(s)://", "file://", or "jar:file://<data path>!/assets/..." inside the package.
// Poll it from the main thread, or `co_await request.Done()`. Destroying it abandons the request.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/http_client.h"
#include "engine/bundle.h"

namespace platform {

class WebRequest {
public:
    // A GET, or with a form a POST. A local file is read at once.
    explicit WebRequest(const std::string& url, std::optional<HttpForm> form = {});

    bool IsDone();
    Wait Done() {
        return Until([this] { return IsDone(); });
    }

    // Once done. The error is empty on success.
    const std::string& Error() const { return response_.error; }
    const Bytes& Data() const { return response_.body; }
    std::string Text() const { return std::string(AsText(Data())); }

    // Null when the data is no such thing. An image is `AsAsset<Texture>()`.
    std::shared_ptr<Bundle> AsBundle() const { return Error().empty() ? Bundle::FromBytes(Data()) : nullptr; }
    template <class T>
    std::shared_ptr<T> AsAsset() const {
        return std::dynamic_pointer_cast<T>(Decode(T::kKind));
    }

private:
    std::shared_ptr<Asset> Decode(std::string_view kind) const;

    std::unique_ptr<HttpCall> call_;
    uint64_t startFrame_;
    HttpResponse response_;
};

}  // namespace platform
