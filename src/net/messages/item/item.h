// The player's item stacks.
#pragma once

#include "net/messages/common.h"

namespace game {

// Received by the client, despite its name.
struct CSReqItemCostMessage : MessageOf<CSReqItemCostMessage, 107105> {
    ItemInfo item;
    LAYOUT(CSReqItemCostMessage, item)
};

struct SCResItemInfoMessage : MessageOf<SCResItemInfoMessage, 107201> {
    std::vector<ItemInfo> items;
    LAYOUT(SCResItemInfoMessage, items)
};

// Counts to add.
struct SCResItemAddMessage : MessageOf<SCResItemAddMessage, 107202> {
    std::vector<ItemInfo> items;
    int16_t funcId = 0;
    int64_t doubleRewardId = 0;
    LAYOUT(SCResItemAddMessage, items, funcId, doubleRewardId)
};

// Counts to subtract.
struct SCResItemRemoveMessage : MessageOf<SCResItemRemoveMessage, 107203> {
    std::vector<ItemInfo> items;
    LAYOUT(SCResItemRemoveMessage, items)
};

// New counts of items already held.
struct SCResItemChangeMessage : MessageOf<SCResItemChangeMessage, 107204> {
    std::vector<ItemInfo> items;
    LAYOUT(SCResItemChangeMessage, items)
};

struct SCResItemCostMessage : MessageOf<SCResItemCostMessage, 107205> {
    uint8_t posId = 0;
    LAYOUT(SCResItemCostMessage, posId)
};

}  // namespace game
