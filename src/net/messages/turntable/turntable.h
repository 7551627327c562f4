// The lucky wheels.
#pragma once

#include "net/messages/common.h"

namespace game {

// Serves three wheels, one with a page of prizes and daily rewards and two that answer a spin with
// a turnId. Each request has its answer at an id 100 higher, from 142101 and 142201 up to 142109
// and 142209. The prizes are described by records of this header, which pair a type or item id
// with a number. The first wheel's page comes with its full prize lists, while the answer to a
// spin brings just an index and a type, so the page has to be loaded and kept before a result can
// be shown.
struct ResRewardInfo : Record<ResRewardInfo> {
    int32_t resType = 0;
    int32_t resNum = 0;
    LAYOUT(ResRewardInfo, resType, resNum)
};

struct ItemRewardInfo : Record<ItemRewardInfo> {
    int32_t itemId = 0;
    int32_t itemNum = 0;
    LAYOUT(ItemRewardInfo, itemId, itemNum)
};

// A prize can hold several resources and items at once, and either list may be empty.
struct TurntableRewardInfo : Record<TurntableRewardInfo> {
    int32_t rewardId = 0;
    int32_t idx = 0;
    int32_t type = 0;
    std::vector<ResRewardInfo> resRewardList;
    std::vector<ItemRewardInfo> itemRewardList;
    LAYOUT(TurntableRewardInfo, rewardId, idx, type, resRewardList, itemRewardList)
};

struct DailyRewardInfo : Record<DailyRewardInfo> {
    int32_t rewardId = 0;
    int32_t status = 0;
    std::vector<ResRewardInfo> resReward;
    std::vector<ItemRewardInfo> itemReward;
    LAYOUT(DailyRewardInfo, rewardId, status, resReward, itemReward)
};

struct CSReqGetTurnRewardPageMessage : MessageOf<CSReqGetTurnRewardPageMessage, 142101> {};

// All four are sent as 32-bit integers and are 0 unless set.
struct CSReqTurnRewardMessage : MessageOf<CSReqTurnRewardMessage, 142102> {
    int32_t noGame = 0;
    int32_t noDownPage = 0;
    int32_t noVideo = 0;
    int32_t isDouble = 0;
    LAYOUT(CSReqTurnRewardMessage, noGame, noDownPage, noVideo, isDouble)
};

struct CSReqGainDailyRewardMessage : MessageOf<CSReqGainDailyRewardMessage, 142103> {
    int32_t rewardId = 0;
    LAYOUT(CSReqGainDailyRewardMessage, rewardId)
};

struct CSReqGainVideoRewardMessage : MessageOf<CSReqGainVideoRewardMessage, 142104> {
    int32_t rewardId = 0;
    LAYOUT(CSReqGainVideoRewardMessage, rewardId)
};

struct CSReqGetLuckyTurnPageMessage : MessageOf<CSReqGetLuckyTurnPageMessage, 142105> {};

struct CSReqLuckyTurnRewardMessage : MessageOf<CSReqLuckyTurnRewardMessage, 142106> {
    int32_t typeId = 0;  // a Payment
    LAYOUT(CSReqLuckyTurnRewardMessage, typeId)
};

// Takes no typeId, unlike the single spin, so the way of paying cannot be chosen here.
struct CSReqLuckyTurnRewardMultipleMessage : MessageOf<CSReqLuckyTurnRewardMultipleMessage, 142107> {};

struct CSReqNewLuckyTurnRewardMessage : MessageOf<CSReqNewLuckyTurnRewardMessage, 142108> {
    int32_t typeId = 0;
    LAYOUT(CSReqNewLuckyTurnRewardMessage, typeId)
};

struct CSReqNewLuckyTurnRewardMultipleMessage : MessageOf<CSReqNewLuckyTurnRewardMultipleMessage, 142109> {};

struct SCResGetTurnRewardPageMessage : MessageOf<SCResGetTurnRewardPageMessage, 142201> {
    std::vector<TurntableRewardInfo> rewardList;
    std::vector<DailyRewardInfo> dailyRewardList;
    LAYOUT(SCResGetTurnRewardPageMessage, rewardList, dailyRewardList)
};

// Says where the wheel stops, not what was won. The idx is also a field of TurntableRewardInfo,
// through which the prize can be found in the page's rewardList.
struct SCResTurnRewardMessage : MessageOf<SCResTurnRewardMessage, 142202> {
    int32_t idx = 0;
    int32_t type = 0;
    LAYOUT(SCResTurnRewardMessage, idx, type)
};

// Brings the rewards themselves, so unlike a spin it needs no lookup in the page.
struct SCResGainDailyRewardMessage : MessageOf<SCResGainDailyRewardMessage, 142203> {
    std::vector<ResRewardInfo> resRewardList;
    std::vector<ItemRewardInfo> itemRewardList;
    LAYOUT(SCResGainDailyRewardMessage, resRewardList, itemRewardList)
};

// Brings no rewards and no rewardId, so the receiver has to know which claim it sent.
struct SCResGainVideoRewardMessage : MessageOf<SCResGainVideoRewardMessage, 142204> {};

struct SCResGetLuckyTurnPageMessage : MessageOf<SCResGetLuckyTurnPageMessage, 142205> {
    int32_t freeCount = 0;
    int32_t restoreTime = 0;  // when the next free spin comes back, in Unix seconds
    LAYOUT(SCResGetLuckyTurnPageMessage, freeCount, restoreTime)
};

struct SCResLuckyTurnRewardMessage : MessageOf<SCResLuckyTurnRewardMessage, 142206> {
    int32_t turnId = 0;
    LAYOUT(SCResLuckyTurnRewardMessage, turnId)
};

// Has no turnId, so the results of the spins cannot be read from this answer.
struct SCResLuckyTurnRewardMultipleMessage : MessageOf<SCResLuckyTurnRewardMultipleMessage, 142207> {};

struct SCResNewLuckyTurnRewardMessage : MessageOf<SCResNewLuckyTurnRewardMessage, 142208> {
    int32_t turnId = 0;
    LAYOUT(SCResNewLuckyTurnRewardMessage, turnId)
};

// As with the other wheel, the answer to several spins does not carry their results.
struct SCResNewLuckyTurnRewardMultipleMessage : MessageOf<SCResNewLuckyTurnRewardMultipleMessage, 142209> {};

}  // namespace game
