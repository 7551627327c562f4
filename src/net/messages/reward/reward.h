// The reward-video exchange, free diamonds, and further rewards and reports.
#pragma once

#include "net/messages/common.h"

namespace game {

// Carries the claims for rewards, the reports on ads and shares, and the server's replies. A
// request and its answer pair up by id, the answer's being 100 higher: 113111 is answered by
// 113211. The reports 113120, 113138, 113139 and 113142 have no partner here, nor do the server's
// 113221 and 113230. Rewards travel as up to three parallel lists, of resources, items and money,
// and a list with nothing to give is simply empty. Several messages have no fields, so that their
// meaning rests on their id and on what was sent before them.
struct CSReqDoubleRewardFetchMessage : MessageOf<CSReqDoubleRewardFetchMessage, 113101> {
    int64_t doubleRewardId = 0;
    int32_t rewardDataType = 0;
    int32_t rewardDataId = 0;
    uint8_t fetchType = 0;
    LAYOUT(CSReqDoubleRewardFetchMessage, doubleRewardId, rewardDataType, rewardDataId, fetchType)
};

// A reward video is wrapped in three requests: trigger, ready, and after a complete showing, fetch.
struct CSReqVideoRewardTriggerMessage : MessageOf<CSReqVideoRewardTriggerMessage, 113111> {
    int32_t rewardTplId = 0;
    LAYOUT(CSReqVideoRewardTriggerMessage, rewardTplId)
};

// Does not say which reward it is about. The trigger's rewardTplId is what names it, so this must
// follow a trigger.
struct CSReqVideoRewardReadyMessage : MessageOf<CSReqVideoRewardReadyMessage, 113112> {};

// Names no reward either, but its answer brings back a rewardTplId together with the rewards.
struct CSReqVideoRewardFetchMessage : MessageOf<CSReqVideoRewardFetchMessage, 113113> {};

// Carries the rewardTplId itself, so unlike ready and fetch it can be understood without an
// earlier trigger.
struct CSReqVideoLaunchFailedMessage : MessageOf<CSReqVideoLaunchFailedMessage, 113114> {
    int32_t rewardTplId = 0;
    LAYOUT(CSReqVideoLaunchFailedMessage, rewardTplId)
};

struct CSReqVideoRewardIgnoreMessage : MessageOf<CSReqVideoRewardIgnoreMessage, 113115> {
    int32_t rewardTplId = 0;
    LAYOUT(CSReqVideoRewardIgnoreMessage, rewardTplId)
};

struct CSReqAdPushOrderReportMessage : MessageOf<CSReqAdPushOrderReportMessage, 113120> {};

struct CSReqOnlineGiftChangeMessage : MessageOf<CSReqOnlineGiftChangeMessage, 113131> {};

struct CSReqOnlineGiftFetchMessage : MessageOf<CSReqOnlineGiftFetchMessage, 113132> {};

struct CSReqShareOutReportMessage : MessageOf<CSReqShareOutReportMessage, 113138> {
    int32_t inviteTypeId = 0;
    int32_t assistTypeId = 0;
    LAYOUT(CSReqShareOutReportMessage, inviteTypeId, assistTypeId)
};

struct CSReqAdBannerShowReportMessage : MessageOf<CSReqAdBannerShowReportMessage, 113139> {};

struct CSReqNavigateOutReportMessage : MessageOf<CSReqNavigateOutReportMessage, 113142> {
    int32_t toGameId = 0;
    int32_t finalToGameId = 0;
    LAYOUT(CSReqNavigateOutReportMessage, toGameId, finalToGameId)
};

struct CSReqLinkRewardFetchedInfoMessage : MessageOf<CSReqLinkRewardFetchedInfoMessage, 113144> {};

struct CSReqLinkRewardFetchMessage : MessageOf<CSReqLinkRewardFetchMessage, 113145> {
    int32_t linkGameId = 0;
    LAYOUT(CSReqLinkRewardFetchMessage, linkGameId)
};

// The client itself lists the rewards here, where the other fetch requests send ids or no fields
// at all. The answer has the same three lists.
struct CSReqClientRewardFetchMessage : MessageOf<CSReqClientRewardFetchMessage, 113148> {
    std::vector<ResInfo> rewardResInfoList;
    std::vector<ItemInfo> rewardItemInfoList;
    std::vector<MoneyInfo> rewardMoneyInfoList;
    LAYOUT(CSReqClientRewardFetchMessage, rewardResInfoList, rewardItemInfoList, rewardMoneyInfoList)
};

struct CSReqAdInterstitialShowReportMessage : MessageOf<CSReqAdInterstitialShowReportMessage, 113149> {
    int32_t typeId = 0;
    uint8_t showState = 0;
    LAYOUT(CSReqAdInterstitialShowReportMessage, typeId, showState)
};

struct CSReqFetchDiamondRewardMessage : MessageOf<CSReqFetchDiamondRewardMessage, 113150> {};

// Names neither the claim nor what was given, so a receiver that needs the doubleRewardId has to
// remember it from the request.
struct SCResDoubleRewardFetchMessage : MessageOf<SCResDoubleRewardFetchMessage, 113201> {};

// Shows the rewards before the video has run. The same three lists come again in the answer to the
// fetch, so whoever credits them must do so for one of the two messages, not both.
struct SCResVideoRewardTriggerMessage : MessageOf<SCResVideoRewardTriggerMessage, 113211> {
    int32_t rewardTplId = 0;
    std::vector<ResInfo> rewardResInfoList;
    std::vector<ItemInfo> rewardItemInfoList;
    std::vector<MoneyInfo> rewardMoneyInfoList;
    // Found in the answer to the trigger but not in the one to the fetch.
    uint8_t confirmType = 0;
    LAYOUT(SCResVideoRewardTriggerMessage, rewardTplId, rewardResInfoList, rewardItemInfoList, rewardMoneyInfoList,
           confirmType)
};

struct SCResVideoRewardReadyMessage : MessageOf<SCResVideoRewardReadyMessage, 113212> {};

struct SCResVideoRewardFetchMessage : MessageOf<SCResVideoRewardFetchMessage, 113213> {
    int32_t rewardTplId = 0;
    std::vector<ResInfo> rewardResInfoList;
    std::vector<ItemInfo> rewardItemInfoList;
    std::vector<MoneyInfo> rewardMoneyInfoList;
    LAYOUT(SCResVideoRewardFetchMessage, rewardTplId, rewardResInfoList, rewardItemInfoList, rewardMoneyInfoList)
};

struct SCResVideoLaunchFailedMessage : MessageOf<SCResVideoLaunchFailedMessage, 113214> {
    int32_t rewardTplId = 0;
    LAYOUT(SCResVideoLaunchFailedMessage, rewardTplId)
};

struct SCResVideoRewardIgnoreMessage : MessageOf<SCResVideoRewardIgnoreMessage, 113215> {
    int32_t rewardTplId = 0;
    LAYOUT(SCResVideoRewardIgnoreMessage, rewardTplId)
};

struct SCResAdPushOrderInfoMessage : MessageOf<SCResAdPushOrderInfoMessage, 113221> {
    // Each id is a single byte, so the two lists can hold no id above 255.
    std::vector<uint8_t> headOrderIds;
    std::vector<uint8_t> loopOrderIds;
    LAYOUT(SCResAdPushOrderInfoMessage, headOrderIds, loopOrderIds)
};

// Describes the current gift. The empty SCResOnlineGiftChangeMessage does not, so after a change
// the new gift has to be learnt from a message of this kind.
struct SCResOnlineGiftInfoMessage : MessageOf<SCResOnlineGiftInfoMessage, 113230> {
    int32_t onlineGiftTplId = 0;
    int32_t beginTs = 0;
    uint8_t fetchFlag = 0;
    LAYOUT(SCResOnlineGiftInfoMessage, onlineGiftTplId, beginTs, fetchFlag)
};

struct SCResOnlineGiftChangeMessage : MessageOf<SCResOnlineGiftChangeMessage, 113231> {};

struct SCResOnlineGiftFetchMessage : MessageOf<SCResOnlineGiftFetchMessage, 113232> {
    std::vector<ResInfo> rewardResInfoList;
    std::vector<ItemInfo> rewardItemInfoList;
    std::vector<MoneyInfo> rewardMoneyInfoList;
    LAYOUT(SCResOnlineGiftFetchMessage, rewardResInfoList, rewardItemInfoList, rewardMoneyInfoList)
};

// Lists many games at once, while SCResLinkRewardFetchMessage names the single game of one claim.
struct SCResLinkRewardFetchedInfoMessage : MessageOf<SCResLinkRewardFetchedInfoMessage, 113244> {
    std::vector<int32_t> linkGameIds;
    LAYOUT(SCResLinkRewardFetchedInfoMessage, linkGameIds)
};

struct SCResLinkRewardFetchMessage : MessageOf<SCResLinkRewardFetchMessage, 113245> {
    int32_t linkGameId = 0;
    LAYOUT(SCResLinkRewardFetchMessage, linkGameId)
};

struct SCResClientRewardFetchMessage : MessageOf<SCResClientRewardFetchMessage, 113248> {
    std::vector<ResInfo> rewardResInfoList;
    std::vector<ItemInfo> rewardItemInfoList;
    std::vector<MoneyInfo> rewardMoneyInfoList;
    LAYOUT(SCResClientRewardFetchMessage, rewardResInfoList, rewardItemInfoList, rewardMoneyInfoList)
};

// Has the same two fields as the report it answers, so it can be matched without keeping the
// request.
struct SCResAdInterstitialShowReportMessage : MessageOf<SCResAdInterstitialShowReportMessage, 113249> {
    int32_t typeId = 0;
    uint8_t showState = 0;
    LAYOUT(SCResAdInterstitialShowReportMessage, typeId, showState)
};

// Confirms the claim without an amount, so a new balance cannot be read from it.
struct SCResFetchDiamondRewardMessage : MessageOf<SCResFetchDiamondRewardMessage, 113250> {};

}  // namespace game
