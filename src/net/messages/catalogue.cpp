#include "net/messages/catalogue.h"

#include "net/messages/buff/buff.h"
#include "net/messages/car/car.h"
#include "net/messages/invite/invite.h"
#include "net/messages/item/item.h"
#include "net/messages/login/login.h"
#include "net/messages/prompt/prompt.h"
#include "net/messages/rank/rank.h"
#include "net/messages/reward/reward.h"
#include "net/messages/role/role.h"
#include "net/messages/stage/stage.h"
#include "net/messages/task/task.h"
#include "net/messages/turntable/turntable.h"

namespace game {
namespace {

template <class... T>
std::unique_ptr<Message> CreateById(int32_t id) {
    Message* message = nullptr;
    ((T::kId == id && (message = new T())) || ...);
    return std::unique_ptr<Message>(message);
}

template <class... T>
std::unique_ptr<Bean> CreateByName(std::string_view name) {
    Bean* record = nullptr;
    ((TypeName<T>() == name && (record = new T())) || ...);
    return std::unique_ptr<Bean>(record);
}

}  // namespace

std::string ToString(MessageType type) {
    switch (type) {
#define X(Name, id) \
    case MessageType::Name: return #Name;
        INCOMING_MESSAGES(X)
#undef X
    }
    return std::to_string(static_cast<int32_t>(type));
}

std::unique_ptr<Message> CreateIncomingMessage(int32_t id) {
    switch (id) {
#define X(Name, id) \
    case id: static_assert(Name::kId == id); return std::unique_ptr<Message>(new Name());
        INCOMING_MESSAGES(X)
#undef X
    }
    return nullptr;
}

std::unique_ptr<Message> CreateRequest(int32_t id) {
    return CreateById<
        CGReqUserLoginMessage, CGReqRoleLoginMessage, CGReqHeartMessage, CSReqRoleInfoMessage,
        CSReqRoleAttrChangeMessage, CSReqSetProvinceMessage, CSReqSetCityMessage, CSReqSetSloganMessage,
        CSReqSetProfileMessage, CSReqNewbieGuideStepDoneMessage, CSReqGetDiamondLimitMessage, CSReqCarBuyMessage,
        CSReqCarSellMessage, CSReqCarMoveMessage, CSReqCarRacingMessage, CSReqCarRecallMessage, CSReqCarLevelUpMessage,
        CSReqCarBoxAddMessage, CSReqCarBoxOpenMessage, CSReqFreeCarFetchMessage, CSReqFreeMoneyFetchMessage,
        CSReqCarUnlockRewardFetchMessage, CSReqRoleMoneyOfflineFetchMessage, CSReqCarSpeedUpMoneyFetchMessage,
        CSReqAllCarSpeedUpMessage, CSReqCarBoxAddByItemMessage, CSReqAllCarSpeedUpAppMessage, CSReqCheckinMessage,
        CSReqFavoriteRewardFetchMessage, CSReqTaskInfoMessage, CSReqTaskRewardFetchMessage,
        CSReqSpecialEffectTaskInfoMessage, CSReqFetchCheckinRewardMessage, CSReqSpecialEffectMessage,
        CSReqBuySpecialEffectMessage, CSReqDoubleRewardFetchMessage, CSReqVideoRewardTriggerMessage,
        CSReqVideoRewardReadyMessage, CSReqVideoRewardFetchMessage, CSReqVideoLaunchFailedMessage,
        CSReqVideoRewardIgnoreMessage, CSReqAdPushOrderReportMessage, CSReqOnlineGiftChangeMessage,
        CSReqOnlineGiftFetchMessage, CSReqShareOutReportMessage, CSReqAdBannerShowReportMessage,
        CSReqNavigateOutReportMessage, CSReqLinkRewardFetchedInfoMessage, CSReqLinkRewardFetchMessage,
        CSReqClientRewardFetchMessage, CSReqAdInterstitialShowReportMessage, CSReqFetchDiamondRewardMessage,
        CSReqRankInfoMessage, CSReqStageRewardFetchMessage, CSReqInviteProgressMessage, CSReqInviteRewardFetchMessage,
        CSReqInviteAssistTriggerMessage, CSReqCouponInviteAssistProgressMessage,
        CSReqCouponInviteAssistRewardFetchMessage, CSReqGetTurnRewardPageMessage, CSReqTurnRewardMessage,
        CSReqGainDailyRewardMessage, CSReqGainVideoRewardMessage, CSReqGetLuckyTurnPageMessage,
        CSReqLuckyTurnRewardMessage, CSReqLuckyTurnRewardMultipleMessage, CSReqNewLuckyTurnRewardMessage,
        CSReqNewLuckyTurnRewardMultipleMessage>(id);
}

std::unique_ptr<Bean> CreateRecord(std::string_view className) {
    return CreateByName<RoleInfo, RoleAttrItem, RoleExtendAttrItem, RoleResItem, ItemInfo, BuffInfo, MoneyInfo, CarInfo,
                        BuyStatInfo, ResInfo, TaskInfo, PlayerInfo, ResRewardInfo, ItemRewardInfo, TurntableRewardInfo,
                        DailyRewardInfo, InviteeInfo, FetchInfo, ProgressInfo>(className);
}

}  // namespace game
