// The web API's addresses, and the manager that sees web requests through to a result on the main thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/http_client.h"
#include "core/common.h"

namespace game {

// Gets the reply's text, or one of HttpConst's two error words.
using HttpCallback = Delegate<const std::string&>;

struct HttpConst {
    static constexpr const char* TIMEOUT = "ERROR_TIME_OUT";
    static constexpr const char* HTTPERROR = "ERROR_HTTP_ERROR";
    static bool IsFailure(std::string_view result) { return result == TIMEOUT || result == HTTPERROR; }

    static const std::string& Url();
    static std::string GuestLoginUrl() { return Url() + "tamso/guestLogin"; }
    static std::string GetServerListUrl() { return Url() + "gameServer/userData"; }
    static std::string GetTestServerListUrl() { return Url() + "test/quellrunServerInfo"; }
    static std::string GetAdcpaUrl() { return Url() + "quellrun/appConfigData?conf_key=url_adcpa_net2"; }
    static std::string GetMd5FileUrl() { return Url() + "quellrun/appConfigData?conf_key=url_android_md5_files"; }
    static std::string AdCpaUrl() { return Url() + "log/collectorDa"; }

    // The address with these parameters in this order, their values percent-encoded.
    static std::string WithQuery(const std::string& url, const HttpForm& parameters);
};

class HttpManager : public Manager {
public:
    static constexpr float DEFALT_TIMEOUT = 5;

    HttpManager();
    ~HttpManager() override;

    // A POST when there is a form, else a GET. `timeout` is in seconds of real time.
    void CreateHttpRequest(const std::string& url, HttpCallback result_action, float timeout = DEFALT_TIMEOUT,
                           std::optional<HttpForm> form = {});

protected:
    void OnFrame() override;

private:
    struct HttpModel;
    std::vector<std::unique_ptr<HttpModel>> http_list;  // oldest first
};

}  // namespace game
