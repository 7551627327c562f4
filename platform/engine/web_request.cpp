/*
 * Reads local addresses within the constructor and leaves web addresses to an HttpCall that is
 * polled; both replies end in response_, from which assets are decoded.
 */
#include "engine/web_request.h"

#include "base/files.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/time.h"

namespace platform {
namespace {

HttpResponse ReadLocal(const std::string& url) try {
    const std::string package = Application::StreamingAssetsPath() + "/";
    constexpr std::string_view kFile = "file://";
    if (url.starts_with(kFile)) return {"", files::ReadBytes(url.substr(kFile.size()))};
    // The rest of the path must pass StaysInside before it is joined to the assets folder.
    if (url.starts_with(package) && files::StaysInside(url.substr(package.size()))) {
        return {"", files::ReadBytes(Application::DataPath() + "/assets/" + url.substr(package.size()))};
    }
    return {"cannot fetch " + url, {}};
} catch (const FileError& error) {
    return {error.what(), {}};
}

}  // namespace

WebRequest::WebRequest(const std::string& url, std::optional<HttpForm> form) : startFrame_(Time::FrameCount()) {
    if (IsWebAddress(url)) {
        call_ = std::make_unique<HttpCall>(HttpRequest{url, std::move(form)});
    } else {
        response_ = ReadLocal(url);
    }
}

bool WebRequest::IsDone() {
    // Never in the frame that asked: however the threads race, a repeated run sees the reply in the same frame.
    if (call_ && Time::FrameCount() > startFrame_ && call_->Response()) {
        // The reply is moved out before reset destroys the call that holds it. From then on the
        // null call_ means done, which is why a local read is done at once.
        response_ = std::move(*call_->Response());
        call_.reset();
    }
    return !call_;
}

std::shared_ptr<Asset> WebRequest::Decode(std::string_view kind) const try {
    // A failed request gives null without a log line; data that cannot be decoded is logged first.
    return Error().empty() ? Assets::Decode(kind, JsonValue::Object(), Data()) : nullptr;
} catch (const std::runtime_error& error) {
    Log::Error(error.what());
    return nullptr;
}

}  // namespace platform
