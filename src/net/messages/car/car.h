// Cars on the parking slots, gold, gift boxes, offline income and speed-ups.
#pragma once

#include "net/messages/common.h"

namespace game {

enum class PayType { Gold = 1, Crystal = 2 };

struct CarInfo : Record<CarInfo> {
    int64_t carId = 0;
    int32_t carTplId = 0;  // 10000 + level
    uint8_t posId = 0;     // parking slot, 1 to 12
    uint8_t onRoad = 0;
    LAYOUT(CarInfo, carId, carTplId, posId, onRoad)
};

// How often one car has been bought; its price grows with that.
struct BuyStatInfo : Record<BuyStatInfo> {
    int32_t carTplId = 0;
    int16_t buyCnt = 0;
    LAYOUT(BuyStatInfo, carTplId, buyCnt)
};

struct CSReqCarBuyMessage : MessageOf<CSReqCarBuyMessage, 105111> {
    int32_t carTplId = 0;
    uint8_t payType = 0;  // a PayType
    uint8_t posId = 0;
    LAYOUT(CSReqCarBuyMessage, carTplId, payType, posId)
};

struct CSReqCarSellMessage : MessageOf<CSReqCarSellMessage, 105112> {
    int64_t carId = 0;
    LAYOUT(CSReqCarSellMessage, carId)
};

// Answered by a plain move, a switch or a merge.
struct CSReqCarMoveMessage : MessageOf<CSReqCarMoveMessage, 105115> {
    int64_t carId = 0;
    uint8_t posId = 0;
    LAYOUT(CSReqCarMoveMessage, carId, posId)
};

struct CSReqCarRacingMessage : MessageOf<CSReqCarRacingMessage, 105120> {
    int64_t carId = 0;
    LAYOUT(CSReqCarRacingMessage, carId)
};

struct CSReqCarRecallMessage : MessageOf<CSReqCarRecallMessage, 105121> {
    int64_t carId = 0;
    LAYOUT(CSReqCarRecallMessage, carId)
};

struct CSReqCarLevelUpMessage : MessageOf<CSReqCarLevelUpMessage, 105124> {
    int64_t carId = 0;
    LAYOUT(CSReqCarLevelUpMessage, carId)
};

struct CSReqCarBoxAddMessage : MessageOf<CSReqCarBoxAddMessage, 105125> {
    uint8_t posId = 0;
    LAYOUT(CSReqCarBoxAddMessage, posId)
};

struct CSReqCarBoxOpenMessage : MessageOf<CSReqCarBoxOpenMessage, 105126> {
    uint8_t posId = 0;
    LAYOUT(CSReqCarBoxOpenMessage, posId)
};

struct CSReqFreeCarFetchMessage : MessageOf<CSReqFreeCarFetchMessage, 105127> {
    int32_t carTplId = 0;
    LAYOUT(CSReqFreeCarFetchMessage, carTplId)
};

struct CSReqFreeMoneyFetchMessage : MessageOf<CSReqFreeMoneyFetchMessage, 105128> {
    int32_t carTplId = 0;
    LAYOUT(CSReqFreeMoneyFetchMessage, carTplId)
};

struct CSReqCarUnlockRewardFetchMessage : MessageOf<CSReqCarUnlockRewardFetchMessage, 105129> {
    uint8_t fetchType = 0;  // a FetchType
    LAYOUT(CSReqCarUnlockRewardFetchMessage, fetchType)
};

struct CSReqRoleMoneyOfflineFetchMessage : MessageOf<CSReqRoleMoneyOfflineFetchMessage, 105132> {
    uint8_t fetchType = 0;  // a FetchType
    LAYOUT(CSReqRoleMoneyOfflineFetchMessage, fetchType)
};

struct CSReqCarSpeedUpMoneyFetchMessage : MessageOf<CSReqCarSpeedUpMoneyFetchMessage, 105140> {
    int64_t carId = 0;
    LAYOUT(CSReqCarSpeedUpMoneyFetchMessage, carId)
};

struct CSReqAllCarSpeedUpMessage : MessageOf<CSReqAllCarSpeedUpMessage, 105141> {};

struct CSReqCarBoxAddByItemMessage : MessageOf<CSReqCarBoxAddByItemMessage, 105142> {
    uint8_t posId = 0;
    LAYOUT(CSReqCarBoxAddByItemMessage, posId)
};

struct CSReqAllCarSpeedUpAppMessage : MessageOf<CSReqAllCarSpeedUpAppMessage, 105143> {
    int32_t typeId = 0;  // a Payment
    LAYOUT(CSReqAllCarSpeedUpAppMessage, typeId)
};

struct SCResCarInfoListMessage : MessageOf<SCResCarInfoListMessage, 105201> {
    std::vector<CarInfo> carInfoList;
    std::vector<MoneyInfo> moneyInfoList;
    std::vector<MoneyInfo> moneyOutputInfoList;  // gold per second
    std::vector<BuyStatInfo> moneyBuyStatList;
    std::vector<BuyStatInfo> resourceBuyStatList;
    std::vector<MoneyInfo> lastSpeedUpMoneyInfoList;
    std::vector<uint8_t> boxPosIdList;     // slots with a timed gift box
    std::vector<uint8_t> appBoxPosIdList;  // slots with a box from the box item
    LAYOUT(SCResCarInfoListMessage, carInfoList, moneyInfoList, moneyOutputInfoList, moneyBuyStatList,
           resourceBuyStatList, lastSpeedUpMoneyInfoList, boxPosIdList, appBoxPosIdList)
};

struct SCResRoleMoneyOutputChangeMessage : MessageOf<SCResRoleMoneyOutputChangeMessage, 105202> {
    int64_t roleId = 0;
    std::vector<MoneyInfo> moneyOutputInfoList;
    LAYOUT(SCResRoleMoneyOutputChangeMessage, roleId, moneyOutputInfoList)
};

// This push, and no reply, carries every change of gold.
struct SCResRoleMoneyChangeMessage : MessageOf<SCResRoleMoneyChangeMessage, 105203> {
    int64_t roleId = 0;
    std::vector<MoneyInfo> moneyInfoList;
    int16_t funcId = 0;
    int64_t doubleRewardId = 0;
    LAYOUT(SCResRoleMoneyChangeMessage, roleId, moneyInfoList, funcId, doubleRewardId)
};

struct SCResCarAddMessage : MessageOf<SCResCarAddMessage, 105205> {
    std::vector<CarInfo> carInfoList;
    LAYOUT(SCResCarAddMessage, carInfoList)
};

struct SCResCarBuyMessage : MessageOf<SCResCarBuyMessage, 105211> {
    CarInfo carInfo;
    uint8_t payType = 0;
    LAYOUT(SCResCarBuyMessage, carInfo, payType)
};

struct SCResCarSellMessage : MessageOf<SCResCarSellMessage, 105212> {
    int64_t carId = 0;
    std::vector<MoneyInfo> moneyInfoList;
    LAYOUT(SCResCarSellMessage, carId, moneyInfoList)
};

struct SCResCarMovePosChangeMessage : MessageOf<SCResCarMovePosChangeMessage, 105216> {
    CarInfo carInfo;
    LAYOUT(SCResCarMovePosChangeMessage, carInfo)
};

struct SCResCarMovePosSwitchMessage : MessageOf<SCResCarMovePosSwitchMessage, 105217> {
    std::vector<CarInfo> carInfoList;
    LAYOUT(SCResCarMovePosSwitchMessage, carInfoList)
};

struct SCResCarMoveMergeMessage : MessageOf<SCResCarMoveMergeMessage, 105218> {
    CarInfo carInfo;    // the car of the next level
    int64_t carId = 0;  // the car that the merge used up
    LAYOUT(SCResCarMoveMergeMessage, carInfo, carId)
};

struct SCResCarUnlockMessage : MessageOf<SCResCarUnlockMessage, 105219> {
    int32_t unlockCarLevel = 0;
    LAYOUT(SCResCarUnlockMessage, unlockCarLevel)
};

struct SCResCarRacingMessage : MessageOf<SCResCarRacingMessage, 105220> {
    CarInfo carInfo;
    LAYOUT(SCResCarRacingMessage, carInfo)
};

struct SCResCarRecallMessage : MessageOf<SCResCarRecallMessage, 105221> {
    CarInfo carInfo;
    LAYOUT(SCResCarRecallMessage, carInfo)
};

struct SCResCarLevelUpMessage : MessageOf<SCResCarLevelUpMessage, 105224> {
    CarInfo carInfo;
    LAYOUT(SCResCarLevelUpMessage, carInfo)
};

struct SCResCarBoxAddMessage : MessageOf<SCResCarBoxAddMessage, 105225> {
    uint8_t posId = 0;
    LAYOUT(SCResCarBoxAddMessage, posId)
};

struct SCResCarBoxOpenMessage : MessageOf<SCResCarBoxOpenMessage, 105226> {
    CarInfo carInfo;
    LAYOUT(SCResCarBoxOpenMessage, carInfo)
};

struct SCResFreeCarFetchMessage : MessageOf<SCResFreeCarFetchMessage, 105227> {
    CarInfo carInfo;
    LAYOUT(SCResFreeCarFetchMessage, carInfo)
};

struct SCResFreeMoneyFetchMessage : MessageOf<SCResFreeMoneyFetchMessage, 105228> {
    std::vector<MoneyInfo> moneyInfoList;
    LAYOUT(SCResFreeMoneyFetchMessage, moneyInfoList)
};

struct SCResCarUnlockRewardFetchMessage : MessageOf<SCResCarUnlockRewardFetchMessage, 105229> {
    int32_t unlockCarLevel = 0;
    uint8_t fetchType = 0;
    LAYOUT(SCResCarUnlockRewardFetchMessage, unlockCarLevel, fetchType)
};

struct SCResRoleMoneyOfflineMessage : MessageOf<SCResRoleMoneyOfflineMessage, 105231> {
    std::vector<MoneyInfo> moneyInfoList;
    int32_t addPercent = 0;
    LAYOUT(SCResRoleMoneyOfflineMessage, moneyInfoList, addPercent)
};

struct SCResRoleMoneyOfflineFetchMessage : MessageOf<SCResRoleMoneyOfflineFetchMessage, 105232> {
    std::vector<MoneyInfo> moneyInfoList;
    LAYOUT(SCResRoleMoneyOfflineFetchMessage, moneyInfoList)
};

struct SCResCarSpeedUpMoneyFetchMessage : MessageOf<SCResCarSpeedUpMoneyFetchMessage, 105240> {
    int64_t carId = 0;
    std::vector<MoneyInfo> moneyInfoList;
    LAYOUT(SCResCarSpeedUpMoneyFetchMessage, carId, moneyInfoList)
};

struct SCResAllCarSpeedUpMessage : MessageOf<SCResAllCarSpeedUpMessage, 105241> {};

struct SCResCarBoxAddByItemMessage : MessageOf<SCResCarBoxAddByItemMessage, 105242> {
    uint8_t posId = 0;
    LAYOUT(SCResCarBoxAddByItemMessage, posId)
};

struct SCResAllCarSpeedUpAppMessage : MessageOf<SCResAllCarSpeedUpAppMessage, 105243> {};

}  // namespace game
