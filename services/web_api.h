// The web API: guest login, the server list, the two configuration texts and the cross-promotion report.
#pragma once

#include <mutex>
#include <string>

#include "base/json.h"
#include "services/https_server.h"
#include "services/store.h"

namespace services {

class WebApi {
public:
    struct Site {
        std::string home;
        std::string signSecret;
        std::string version;  // of the app package
        std::string resourceUrl;
        int gamePort = 0;
    };

    // Writes "version.txt" and "ads.json" into the home when they are missing. They are read at every request, so an
    // operator can edit them at any time; "${version}" and "${resourceUrl}" in them are filled in.
    WebApi(Site site, Store& store);

    // For a path below the API's root. Safe on any thread.
    WebReply Answer(const WebRequest& request);

private:
    class Query;

    JsonValue GuestLogin(const Query& query);
    JsonValue ServerList(const Query& query);
    JsonValue Report(const Query& query);
    WebReply Configuration(const std::string& key) const;

    const Site site_;
    Store& store_;
    std::mutex reportsMutex_;
};

}  // namespace services
