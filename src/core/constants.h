// The game's compiled-in constants, its few global switches, and the names of its notifications.
#pragma once

#include <any>
#include <string>

#include "base/version.h"
#include "prelude.h"

namespace game {

struct AppConst {
    static inline bool IsFromResourceLoad = false;  // load from the built-in resources instead of bundles
    static inline bool DebugMode = false;           // development data paths, no extraction
    static inline bool IsFitUI = false;
    static inline bool IsPrintLog = false;

    static constexpr int TimerInterval = 1;
    static constexpr float TimerFrameInterval = 0.1f;
    static constexpr int GameFrameRate = 30;

    static inline const std::string AppName = "zavarorodazi";
    static inline const std::string AppPrefix = AppName + "_";
    static inline const std::string ExtName = ".ab";
    static inline std::string UserId;

    // The game server chosen at login.
    static inline std::string SocketAddress;
    static inline int SocketPort = 0;

    // Folders of the resource server.
    static inline const std::string osDir = "Android";
    static inline const std::string ServerDircName = osDir + "_QuellRunResPublic";
    static inline const std::string AdCpaDircName = "QuellRun_AdCpa";
    static inline const std::string AdCpaIconDircName = "AdCpaIcon";

    // The resource server's base address, ending in "/".
    static const std::string& WebUrl();

    static constexpr bool IsEDITOR() { return false; }
    static bool AppIsreview();
    // 1.0.0 while the package's version list is not loaded.
    static Version packageVersion();
    static std::string FrameworkRoot();
};

struct GameConst {
    static constexpr int game_id = 86;
    static constexpr int adcpa_type = 8;

    // Signs the web API's queries.
    static const std::string& client_secret();
};

struct GameNote {
    static constexpr const char* GAME_RESTART = "game_restart";
    static constexpr const char* NETWORK_ERROR = "network_error";
    static constexpr const char* PRE_LOAD_OK = "pre_load_ok";
    static constexpr const char* LS_CONNECT_SUCC = "ls_connect_succ";
    static constexpr const char* GS_CONNECT_SUCC = "gs_connect_succ";
    static constexpr const char* XML_LOAD_SUCC = "xml_load_succ";
    static constexpr const char* LUA_LOAD_SUCC = "lua_load_succ";
    static constexpr const char* CLIENT_FORCE_UPDATE = "client_force_update";
    static constexpr const char* GS_DISCONNECT_HANDLE = "gs_disconnect_handle";
    static constexpr const char* MV_CLOSE_WEBVIEW = "mv_close_webview";
};

struct NotiConst {
    static constexpr const char* DISPATCH_MESSAGE = "DispatchMessage";
    static constexpr const char* CHECK_RES = "CHECK_RES";
    static constexpr const char* EXTRACT_START = "EXTRACT_START";
    static constexpr const char* EXTRACT_DOING = "EXTRACT_DOING";
    static constexpr const char* EXTRACT_END = "EXTRACT_END";
    static constexpr const char* UPDATE_START = "UPDATE_START";
    static constexpr const char* UPDATE_MESSAGE = "UpdateMessage";
    static constexpr const char* UPDATE_DOWNLOAD_FLAG = "UPDATE_DOWNLOAD_FLAG";
    static constexpr const char* UPDATE_DOWNLOADOK_ONEFILE = "UPDATE_DOWNLOADOK_ONEFILE";

    // The download worker's job kinds and reports; these arrive off the main thread.
    static constexpr const char* UPDATE_DOWNLOAD = "UpdateDownload";
    static constexpr const char* UPDATE_EXTRACT = "UpdateExtract";
    static constexpr const char* UPDATE_CHECK = "UpdateCheck";
    static constexpr const char* UPDATE_CHECKED = "UpdateChecked";
    static constexpr const char* UPDATE_FAILED = "UpdateFailed";
    static constexpr const char* UPDATE_PROGRESS = "UpdateProgress";
};

// What the download worker hands to a job's callback.
struct NotiData {
    NotiData(std::string name, std::any param) : evName(std::move(name)), evParam(std::move(param)) {}

    std::string evName;
    std::any evParam;
};

}  // namespace game
