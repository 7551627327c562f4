// Invitations and assistance between players.
#pragma once

#include "net/messages/common.h"

namespace game {

struct InviteeInfo : Record<InviteeInfo> {
    int64_t roleId = 0;
    int16_t unlockCarLevel = 0;
    std::string name;
    std::string avatar;
    uint8_t isNewbie = 0;
    int32_t addTs = 0;
    LAYOUT(InviteeInfo, roleId, unlockCarLevel, name, avatar, isNewbie, addTs)
};

struct FetchInfo : Record<FetchInfo> {
    int32_t rewardTplId = 0;
    int16_t fetchCnt = 0;
    LAYOUT(FetchInfo, rewardTplId, fetchCnt)
};

struct ProgressInfo : Record<ProgressInfo> {
    int32_t inviteTypeId = 0;
    int16_t inviteNum = 0;
    int16_t inviteNewbieNum = 0;
    LAYOUT(ProgressInfo, inviteTypeId, inviteNum, inviteNewbieNum)
};

struct CSReqInviteProgressMessage : MessageOf<CSReqInviteProgressMessage, 118102> {
    int32_t inviteTypeId = 0;
    LAYOUT(CSReqInviteProgressMessage, inviteTypeId)
};

struct CSReqInviteRewardFetchMessage : MessageOf<CSReqInviteRewardFetchMessage, 118110> {
    int32_t inviteTypeId = 0;
    int32_t rewardTplId = 0;
    LAYOUT(CSReqInviteRewardFetchMessage, inviteTypeId, rewardTplId)
};

struct CSReqInviteAssistTriggerMessage : MessageOf<CSReqInviteAssistTriggerMessage, 118118> {
    int32_t assistTplId = 0;
    LAYOUT(CSReqInviteAssistTriggerMessage, assistTplId)
};

struct CSReqCouponInviteAssistProgressMessage : MessageOf<CSReqCouponInviteAssistProgressMessage, 118131> {};

struct CSReqCouponInviteAssistRewardFetchMessage : MessageOf<CSReqCouponInviteAssistRewardFetchMessage, 118132> {};

struct WCResInviteProgressMessage : MessageOf<WCResInviteProgressMessage, 118202> {
    int32_t inviteTypeId = 0;
    std::vector<InviteeInfo> inviteeInfoList;
    std::vector<FetchInfo> rewardFetchInfoList;
    LAYOUT(WCResInviteProgressMessage, inviteTypeId, inviteeInfoList, rewardFetchInfoList)
};

struct WCResInviteRewardFetchMessage : MessageOf<WCResInviteRewardFetchMessage, 118210> {
    int32_t inviteTypeId = 0;
    int32_t rewardTplId = 0;
    LAYOUT(WCResInviteRewardFetchMessage, inviteTypeId, rewardTplId)
};

struct WCResInviteAssistTriggerMessage : MessageOf<WCResInviteAssistTriggerMessage, 118218> {
    int32_t inviteTypeId = 0;
    int32_t assistTplId = 0;
    int64_t inviteId = 0;
    std::vector<ResInfo> rewardResInfoList;
    std::vector<ItemInfo> rewardItemInfoList;
    std::vector<MoneyInfo> rewardMoneyInfoList;
    uint8_t confirmType = 0;
    LAYOUT(WCResInviteAssistTriggerMessage, inviteTypeId, assistTplId, inviteId, rewardResInfoList, rewardItemInfoList,
           rewardMoneyInfoList, confirmType)
};

struct WCResCouponInviteAssistProgressMessage : MessageOf<WCResCouponInviteAssistProgressMessage, 118231> {
    std::vector<InviteeInfo> inviteeInfoList;
    uint8_t fetchNum = 0;
    LAYOUT(WCResCouponInviteAssistProgressMessage, inviteeInfoList, fetchNum)
};

struct SCResCouponInviteAssistRewardFetchMessage : MessageOf<SCResCouponInviteAssistRewardFetchMessage, 118232> {
    std::vector<ResInfo> rewardResInfoList;
    std::vector<ItemInfo> rewardItemInfoList;
    std::vector<MoneyInfo> rewardMoneyInfoList;
    LAYOUT(SCResCouponInviteAssistRewardFetchMessage, rewardResInfoList, rewardItemInfoList, rewardMoneyInfoList)
};

}  // namespace game
