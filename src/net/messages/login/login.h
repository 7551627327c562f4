// User login, role login and the heartbeat.
#pragma once

#include "net/messages/common.h"

namespace game {

enum class ELoginFailedReason : uint8_t {
    INVALID,
    ERROR,
    USER_FORBID,
    ONLINE_ROLE_OVER_MAX,
    PRE_LOGIN_TIME_CLOSE,
    PRE_CREATE_TIME_CLOSE,
    ROLE_CREATE
};
ENUM_NAMES(ELoginFailedReason, INVALID, ERROR, USER_FORBID, ONLINE_ROLE_OVER_MAX, PRE_LOGIN_TIME_CLOSE,
           PRE_CREATE_TIME_CLOSE, ROLE_CREATE)

struct RoleInfo : Record<RoleInfo> {
    int64_t roleId = 0;
    std::string name;
    int32_t level = 0;
    int32_t lastLoginTs = 0;
    LAYOUT(RoleInfo, roleId, name, level, lastLoginTs)
};

// Answered by the role list, a failure, or for a new player by the role login's success.
struct CGReqUserLoginMessage : MessageOf<CGReqUserLoginMessage, 100101> {
    std::string userName;
    int32_t platformId = 0;
    int32_t osType = 0;
    int32_t serverId = 0;
    std::string adSource;
    uint8_t adultType = 0;
    LAYOUT(CGReqUserLoginMessage, userName, platformId, osType, serverId, adSource, adultType)
};

struct CGReqRoleLoginMessage : MessageOf<CGReqRoleLoginMessage, 100102> {
    int64_t roleId = 0;
    LAYOUT(CGReqRoleLoginMessage, roleId)
};

struct CGReqHeartMessage : MessageOf<CGReqHeartMessage, 100103> {
    int32_t runTs = 0;
    LAYOUT(CGReqHeartMessage, runTs)
};

struct GCResRoleListMessage : MessageOf<GCResRoleListMessage, 100201> {
    std::vector<RoleInfo> roleInfos;
    LAYOUT(GCResRoleListMessage, roleInfos)
};

struct GCResLoginFailedMessage : MessageOf<GCResLoginFailedMessage, 100202> {
    uint8_t reason = 0;  // an ELoginFailedReason
    LAYOUT(GCResLoginFailedMessage, reason)
};

struct GCResRoleLoginSuccessMessage : MessageOf<GCResRoleLoginSuccessMessage, 100203> {
    int64_t roleId = 0;
    LAYOUT(GCResRoleLoginSuccessMessage, roleId)
};

// The first one comes unasked and starts the heartbeats.
struct GCResHeartMessage : MessageOf<GCResHeartMessage, 100204> {
    int32_t currTs = 0;  // Unix seconds
    int16_t currMs = 0;
    int32_t runTs = 0;  // milliseconds since the server started
    uint8_t reset = 0;
    LAYOUT(GCResHeartMessage, currTs, currMs, runTs, reset)
};

struct GCResSubstituteMessage : MessageOf<GCResSubstituteMessage, 100205> {
    std::string ip;
    LAYOUT(GCResSubstituteMessage, ip)
};

}  // namespace game
