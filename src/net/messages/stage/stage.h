// The reward of a race stage.
#pragma once

#include "net/messages/common.h"

namespace game {

// The request tells which stage was run, how far and with which car, and the answer, whose id is
// 100 higher, has the same fields and adds the money.
struct CSReqStageRewardFetchMessage : MessageOf<CSReqStageRewardFetchMessage, 117101> {
    int32_t stageId = 0;
    uint8_t fetchType = 0;  // a FetchType
    uint8_t completePercent = 0;
    int32_t carTplId = 0;
    LAYOUT(CSReqStageRewardFetchMessage, stageId, fetchType, completePercent, carTplId)
};

struct SCResStageRewardFetchMessage : MessageOf<SCResStageRewardFetchMessage, 117201> {
    int32_t stageId = 0;
    uint8_t fetchType = 0;
    uint8_t completePercent = 0;
    int32_t carTplId = 0;
    // Money is the one kind of reward here, with no lists for resources or items.
    std::vector<MoneyInfo> rewardMoneyInfoList;
    LAYOUT(SCResStageRewardFetchMessage, stageId, fetchType, completePercent, carTplId, rewardMoneyInfoList)
};

}  // namespace game
