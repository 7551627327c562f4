// The ids of the messages that the client can receive, each named after its class.
#pragma once

#include <cstdint>
#include <string>

// Keeps the incoming messages in a single list from which the enum below is made, so that each
// name and id is written once in this header. An entry X(Name, id) means nothing until the place
// of use defines X. The id is also the second argument of MessageOf where the class is declared,
// as with GCResHeartMessage and 100204, and the two have to stay equal. Where a request has an
// answer, the answer's id is often 100 higher: 113111 asks and 113211 answers. Every line but the
// last ends in a backslash, so a line comment among the entries would swallow or cut off the rest.
#define INCOMING_MESSAGES(X)                             \
    X(GCResRoleListMessage, 100201)                      \
    X(GCResLoginFailedMessage, 100202)                   \
    X(GCResRoleLoginSuccessMessage, 100203)              \
    X(GCResHeartMessage, 100204)                         \
    X(GCResSubstituteMessage, 100205)                    \
    X(SCResRoleInfoMessage, 101201)                      \
    X(SCResRoleInfoEndMessage, 101202)                   \
    X(SCResRoleAttrChangeMessage, 101203)                \
    X(SCResRoleResourceChangeMessage, 101204)            \
    X(SCResSetProvinceMessage, 101206)                   \
    X(SCResSetCityMessage, 101207)                       \
    X(SCResSetSloganMessage, 101210)                     \
    X(SCResSetProfileMessage, 101211)                    \
    X(SCResNewbieGuideStepDoneMessage, 101212)           \
    X(SCResGetDiamondLimitMessage, 101221)               \
    X(SCResPromptMessage, 103201)                        \
    X(SCResCarInfoListMessage, 105201)                   \
    X(SCResRoleMoneyOutputChangeMessage, 105202)         \
    X(SCResRoleMoneyChangeMessage, 105203)               \
    X(SCResCarAddMessage, 105205)                        \
    X(SCResCarBuyMessage, 105211)                        \
    X(SCResCarSellMessage, 105212)                       \
    X(SCResCarMovePosChangeMessage, 105216)              \
    X(SCResCarMovePosSwitchMessage, 105217)              \
    X(SCResCarMoveMergeMessage, 105218)                  \
    X(SCResCarUnlockMessage, 105219)                     \
    X(SCResCarRacingMessage, 105220)                     \
    X(SCResCarRecallMessage, 105221)                     \
    X(SCResCarLevelUpMessage, 105224)                    \
    X(SCResCarBoxAddMessage, 105225)                     \
    X(SCResCarBoxOpenMessage, 105226)                    \
    X(SCResFreeCarFetchMessage, 105227)                  \
    X(SCResFreeMoneyFetchMessage, 105228)                \
    X(SCResCarUnlockRewardFetchMessage, 105229)          \
    X(SCResRoleMoneyOfflineMessage, 105231)              \
    X(SCResRoleMoneyOfflineFetchMessage, 105232)         \
    X(SCResCarSpeedUpMoneyFetchMessage, 105240)          \
    X(SCResAllCarSpeedUpMessage, 105241)                 \
    X(SCResCarBoxAddByItemMessage, 105242)               \
    X(SCResAllCarSpeedUpAppMessage, 105243)              \
    X(CSReqItemCostMessage, 107105)                      \
    X(SCResItemInfoMessage, 107201)                      \
    X(SCResItemAddMessage, 107202)                       \
    X(SCResItemRemoveMessage, 107203)                    \
    X(SCResItemChangeMessage, 107204)                    \
    X(SCResItemCostMessage, 107205)                      \
    X(SCResCheckinMessage, 108209)                       \
    X(SCResFavoriteRewardFetchMessage, 108212)           \
    X(SCResTaskInfoMessage, 108213)                      \
    X(SCResTaskRewardFetchMessage, 108214)               \
    X(SCResSpecialEffectTaskInfoMessage, 108215)         \
    X(SCResFetchCheckinRewardMessage, 108216)            \
    X(SCResSpecialEffectMessage, 108217)                 \
    X(SCResBuySpecialEffectMessage, 108218)              \
    X(SCResBuffListMessage, 109201)                      \
    X(SCResBuffAddMessage, 109202)                       \
    X(SCResBuffRemoveMessage, 109203)                    \
    X(SCResBuffChangeMessage, 109204)                    \
    X(SCResDoubleRewardFetchMessage, 113201)             \
    X(SCResVideoRewardTriggerMessage, 113211)            \
    X(SCResVideoRewardReadyMessage, 113212)              \
    X(SCResVideoRewardFetchMessage, 113213)              \
    X(SCResVideoLaunchFailedMessage, 113214)             \
    X(SCResVideoRewardIgnoreMessage, 113215)             \
    X(SCResAdPushOrderInfoMessage, 113221)               \
    X(SCResOnlineGiftInfoMessage, 113230)                \
    X(SCResOnlineGiftChangeMessage, 113231)              \
    X(SCResOnlineGiftFetchMessage, 113232)               \
    X(SCResLinkRewardFetchedInfoMessage, 113244)         \
    X(SCResLinkRewardFetchMessage, 113245)               \
    X(SCResClientRewardFetchMessage, 113248)             \
    X(SCResAdInterstitialShowReportMessage, 113249)      \
    X(SCResFetchDiamondRewardMessage, 113250)            \
    X(WCResRankInfoMessage, 116201)                      \
    X(SCResStageRewardFetchMessage, 117201)              \
    X(WCResInviteProgressMessage, 118202)                \
    X(WCResInviteRewardFetchMessage, 118210)             \
    X(WCResInviteAssistTriggerMessage, 118218)           \
    X(WCResCouponInviteAssistProgressMessage, 118231)    \
    X(SCResCouponInviteAssistRewardFetchMessage, 118232) \
    X(SCResGetTurnRewardPageMessage, 142201)             \
    X(SCResTurnRewardMessage, 142202)                    \
    X(SCResGainDailyRewardMessage, 142203)               \
    X(SCResGainVideoRewardMessage, 142204)               \
    X(SCResGetLuckyTurnPageMessage, 142205)              \
    X(SCResLuckyTurnRewardMessage, 142206)               \
    X(SCResLuckyTurnRewardMultipleMessage, 142207)       \
    X(SCResNewLuckyTurnRewardMessage, 142208)            \
    X(SCResNewLuckyTurnRewardMultipleMessage, 142209)

namespace game {

// The ids run up to 142209 and would not fit in 16 bits. With the underlying type fixed, any
// int32_t may be cast to the enum, even an id that has no member, and ToString then gives the
// number. Because the enum is scoped, its members do not clash with the structs of the same names:
// MessageType::GCResHeartMessage is a value, GCResHeartMessage the struct. No member is 0, so a
// zeroed MessageType names no message.
enum class MessageType : int32_t {
// Turns an entry into a member: X(GCResHeartMessage, 100204) becomes GCResHeartMessage = 100204
// and a comma. The comma after the last member is allowed in an enum. X is undefined again after
// the list, so that another expansion can give it a different meaning.
#define X(Name, id) Name = id,
    // Two entries with the same name do not compile here, but two with the same id do, and become
    // two names for one value. The order of the entries has no effect, since each member gets its
    // value explicitly.
    INCOMING_MESSAGES(X)
#undef X
};

// The member's name, or the number of an id that has none.
std::string ToString(MessageType type);

}  // namespace game
