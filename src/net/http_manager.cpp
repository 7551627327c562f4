#include "net/http_manager.h"

#include "base/text.h"
#include "core/debugger.h"
#include "core/settings.h"
#include "engine/time.h"
#include "engine/web_request.h"

namespace game {

const std::string& HttpConst::Url() { return Settings::Current().webApiUrl; }

std::string HttpConst::WithQuery(const std::string& url, const HttpForm& parameters) {
    return url + "?" + EncodeForm(parameters);
}

struct HttpManager::HttpModel {
    bool IsTimeout() const { return Time::RealNow() - startTime > timeout; }

    std::optional<std::string> Result() {
        if (!www.IsDone()) return IsTimeout() ? std::optional(HttpConst::TIMEOUT) : std::nullopt;
        if (www.Error().empty()) return www.Text();
        Debugger::LogWarning(url.substr(0, url.find('?')) + ": " + www.Error());  // the query may hold the token
        return HttpConst::HTTPERROR;
    }

    double startTime;
    float timeout;
    std::string url;
    HttpCallback result_action;
    WebRequest www;
};

HttpManager::HttpManager() = default;
HttpManager::~HttpManager() = default;

void HttpManager::CreateHttpRequest(const std::string& url, HttpCallback result_action, float timeout,
                                    std::optional<HttpForm> form) {
    http_list.push_back(std::make_unique<HttpModel>(Time::RealNow(), timeout, url, std::move(result_action),
                                                    WebRequest(url, std::move(form))));
    SetEnabled(true);
}

void HttpManager::OnFrame() {
    // Requests that the callbacks make wait for the next frame.
    for (size_t i = 0, count = http_list.size(); count > 0; --count) {
        const std::optional<std::string> result = http_list[i]->Result();
        if (!result) {
            ++i;
            continue;
        }
        const HttpCallback callback = http_list[i]->result_action;
        http_list.erase(http_list.begin() + i);
        Guarded([&] { callback(*result); });
    }
    if (http_list.empty()) SetEnabled(false);
}

}  // namespace game
