// The JSON replies of the web API. Each Parse throws for a text that is not the expected JSON.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "base/version.h"
#include "prelude.h"

namespace game {

struct HSCGuestLoginMsg {
    // Also sets the server clock, even from a refusal: that is how a device with a wrong clock gets in.
    static HSCGuestLoginMsg Parse(std::string_view text);

    int code = 0;  // 0 for success
    std::string user_id;
    std::string token;
    int channel_id = 0;
    int channel_sub = 0;
    int server_ts = 0;
    std::string error;
    std::string msg;
};

struct SeverInfo {
    SeverInfo() = default;
    explicit SeverInfo(const JsonValue& json);

    int type = 0;
    int id = 0;
    std::string name;
    std::string websocket;
    std::string host;
    int port = 0;
};

struct HSCResServerListMsg {
    static HSCResServerListMsg Parse(std::string_view text);

    int code = 0;
    Version client_ver;
    std::vector<SeverInfo> server_list;
};

// One promoted app.
struct AdCpaInfo {
    AdCpaInfo() = default;
    explicit AdCpaInfo(const JsonValue& json);

    int id = 0;
    std::string appname;
    std::string res;
    std::string url;

    // Of its app package, when it has one.
    std::string packageName;
    std::string Md5;
    int size = 0;
    std::string apkName;
};

// Where the strip of promoted apps goes.
struct AdPosInfo {
    AdPosInfo() = default;
    explicit AdPosInfo(const JsonValue& json);

    int height = 0;
    int pos_y = 0;
    int width = 0;
};

struct HSCResAdCpaMsg {
    // Fills this object; what the text leaves out stays as it was.
    void Parse(std::string_view text);

    bool isOpen = false;
    bool isBannerOpen = false;
    bool isTopBannerOpen = false;
    std::vector<AdCpaInfo> list;
    std::optional<AdPosInfo> adposinfo;
    std::vector<int> ad_vedio_percent_ary{1, 1};
    std::vector<int> ad_vedio_type_ary{0, 1};
};

}  // namespace game
