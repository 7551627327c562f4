// Sign-in, daily tasks, achievements and special effects.
#pragma once

#include "net/messages/common.h"

namespace game {

// Asks for tasks, sign-in rewards and special effects and carries the answers, each with an id 100
// higher than its request, as in 108113 and 108213. The kinds of task start at 1, so a TaskInfo
// whose taskType is still 0 belongs to none of them. The enum is scoped, so comparing it with that
// integer field takes a cast. One record, TaskInfo, serves both task lists.
enum class TaskType { Day = 1, Achieve = 2, Effect = 3 };

struct TaskInfo : Record<TaskInfo> {
    int32_t taskId = 0;    // a row of the quest table
    int32_t taskType = 0;  // a TaskType
    int32_t progress = 0;
    uint8_t isFetch = 0;  // 1 once the reward is taken
    LAYOUT(TaskInfo, taskId, taskType, progress, isFetch)
};

struct CSReqCheckinMessage : MessageOf<CSReqCheckinMessage, 108109> {
    int32_t checkinTplId = 0;
    uint8_t fetchType = 0;
    LAYOUT(CSReqCheckinMessage, checkinTplId, fetchType)
};

struct CSReqFavoriteRewardFetchMessage : MessageOf<CSReqFavoriteRewardFetchMessage, 108112> {};

struct CSReqTaskInfoMessage : MessageOf<CSReqTaskInfoMessage, 108113> {};

struct CSReqTaskRewardFetchMessage : MessageOf<CSReqTaskRewardFetchMessage, 108114> {
    int32_t taskId = 0;
    // Four bytes wide here but a single byte in the sign-in and stage requests, so the types are
    // not interchangeable.
    int32_t fetchType = 0;  // a FetchType
    LAYOUT(CSReqTaskRewardFetchMessage, taskId, fetchType)
};

struct CSReqSpecialEffectTaskInfoMessage : MessageOf<CSReqSpecialEffectTaskInfoMessage, 108115> {};

// Takes the next day's reward in advance, for a video.
struct CSReqFetchCheckinRewardMessage : MessageOf<CSReqFetchCheckinRewardMessage, 108116> {
    int32_t checkinTplId = 0;
    uint8_t fetchType = 0;
    LAYOUT(CSReqFetchCheckinRewardMessage, checkinTplId, fetchType)
};

struct CSReqSpecialEffectMessage : MessageOf<CSReqSpecialEffectMessage, 108117> {
    // The default 0 is neither on nor off, so the sender has to set it.
    uint8_t type = 0;  // 1 on, 2 off
    int32_t itemId = 0;
    LAYOUT(CSReqSpecialEffectMessage, type, itemId)
};

struct CSReqBuySpecialEffectMessage : MessageOf<CSReqBuySpecialEffectMessage, 108118> {
    int32_t taskId = 0;
    LAYOUT(CSReqBuySpecialEffectMessage, taskId)
};

struct SCResCheckinMessage : MessageOf<SCResCheckinMessage, 108209> {
    int32_t checkinTplId = 0;
    uint8_t fetchType = 0;
    LAYOUT(SCResCheckinMessage, checkinTplId, fetchType)
};

struct SCResFavoriteRewardFetchMessage : MessageOf<SCResFavoriteRewardFetchMessage, 108212> {};

struct SCResTaskInfoMessage : MessageOf<SCResTaskInfoMessage, 108213> {
    std::vector<TaskInfo> taskInfoList;
    LAYOUT(SCResTaskInfoMessage, taskInfoList)
};

// Names the task but not the reward or the fetchType, which the receiver must get elsewhere.
struct SCResTaskRewardFetchMessage : MessageOf<SCResTaskRewardFetchMessage, 108214> {
    int32_t taskId = 0;
    LAYOUT(SCResTaskRewardFetchMessage, taskId)
};

// Holds the same kind of list as SCResTaskInfoMessage. The id is what tells the two apart, so one
// must not be handled as the other.
struct SCResSpecialEffectTaskInfoMessage : MessageOf<SCResSpecialEffectTaskInfoMessage, 108215> {
    std::vector<TaskInfo> taskInfoList;
    LAYOUT(SCResSpecialEffectTaskInfoMessage, taskInfoList)
};

struct SCResFetchCheckinRewardMessage : MessageOf<SCResFetchCheckinRewardMessage, 108216> {
    int32_t checkinTplId = 0;
    uint8_t fetchType = 0;
    LAYOUT(SCResFetchCheckinRewardMessage, checkinTplId, fetchType)
};

// Leaves out the itemId that the request had, so a receiver that needs the item must remember
// which one it asked for.
struct SCResSpecialEffectMessage : MessageOf<SCResSpecialEffectMessage, 108217> {
    uint8_t type = 0;
    LAYOUT(SCResSpecialEffectMessage, type)
};

struct SCResBuySpecialEffectMessage : MessageOf<SCResBuySpecialEffectMessage, 108218> {
    int32_t taskId = 0;
    LAYOUT(SCResBuySpecialEffectMessage, taskId)
};

}  // namespace game
