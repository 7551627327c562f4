// The ranking of players.
#pragma once

#include "net/messages/common.h"

namespace game {

// An empty request asks for the ranking, and the answer, whose id is 100 higher, brings the top
// players and the nearby ones as two lists of the same record.
struct PlayerInfo : Record<PlayerInfo> {
    int64_t roleId = 0;
    int32_t rankNo = 0;
    int16_t unlockCarLevel = 0;
    uint8_t sex = 0;
    std::string name;
    std::string avatar;
    int32_t logoutTs = 0;
    // Province and city have 16 bits here but 32 in the role's set requests and answers.
    int16_t province = 0;
    int16_t city = 0;
    std::vector<MoneyInfo> moneyInfoList;
    LAYOUT(PlayerInfo, roleId, rankNo, unlockCarLevel, sex, name, avatar, logoutTs, province, city, moneyInfoList)
};

struct CSReqRankInfoMessage : MessageOf<CSReqRankInfoMessage, 116101> {};

struct WCResRankInfoMessage : MessageOf<WCResRankInfoMessage, 116201> {
    std::vector<PlayerInfo> topPlayerInfoList;
    std::vector<PlayerInfo> nearbyPlayerInfoList;
    LAYOUT(WCResRankInfoMessage, topPlayerInfoList, nearbyPlayerInfoList)
};

}  // namespace game
