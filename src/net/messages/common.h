// Records and choices that several protocol modules share.
#pragma once

#include "net/message.h"

namespace game {

// How a reward is taken: as it is, or multiplied for a video or for a price.
enum class FetchType { Plain = 1, Video = 2, Paid = 3 };

// What a speed-up or a spin of the wheel is paid with.
enum class Payment { Video = 1, Crystal = 2 };

// One base-1000 digit of an amount; a list of them is a Money.
struct MoneyInfo : Record<MoneyInfo> {
    uint8_t unitId = 0;  // 1 for the ones, 2 for the thousands
    int16_t unitVal = 0;
    LAYOUT(MoneyInfo, unitId, unitVal)
};

struct ItemInfo : Record<ItemInfo> {
    int32_t itemId = 0;
    int32_t itemNum = 0;
    LAYOUT(ItemInfo, itemId, itemNum)
};

struct ResInfo : Record<ResInfo> {
    int32_t resType = 0;
    int32_t resNum = 0;
    LAYOUT(ResInfo, resType, resNum)
};

}  // namespace game
