// Timed buffs.
#pragma once

#include "net/messages/common.h"

namespace game {

struct BuffInfo : Record<BuffInfo> {
    int32_t buffTplId = 0;
    int32_t expiryTs = 0;
    LAYOUT(BuffInfo, buffTplId, expiryTs)
};

struct SCResBuffListMessage : MessageOf<SCResBuffListMessage, 109201> {
    int64_t roleId = 0;
    std::vector<BuffInfo> buffInfoList;
    LAYOUT(SCResBuffListMessage, roleId, buffInfoList)
};

struct SCResBuffAddMessage : MessageOf<SCResBuffAddMessage, 109202> {
    int64_t roleId = 0;
    BuffInfo buffInfo;
    LAYOUT(SCResBuffAddMessage, roleId, buffInfo)
};

struct SCResBuffRemoveMessage : MessageOf<SCResBuffRemoveMessage, 109203> {
    int64_t roleId = 0;
    std::vector<int32_t> removeBuffTplIds;
    LAYOUT(SCResBuffRemoveMessage, roleId, removeBuffTplIds)
};

struct SCResBuffChangeMessage : MessageOf<SCResBuffChangeMessage, 109204> {
    int64_t roleId = 0;
    BuffInfo buffInfo;
    LAYOUT(SCResBuffChangeMessage, roleId, buffInfo)
};

}  // namespace game
