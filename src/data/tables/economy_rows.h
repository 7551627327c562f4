// Table rows of cars, currencies, items and tuning values.
#pragma once

#include "net/bean.h"

namespace game {

struct BuffBean : Record<BuffBean> {
    int32_t id = 0;
    std::string name;
    std::string desc;
    int32_t groupType = 0;
    std::string activeTime;
    int32_t overlapType = 0;
    std::string roleAttrEffect;
    FIELDS(BuffBean, id, name, desc, groupType, activeTime, overlapType, roleAttrEffect)
};

// In level order, after a placeholder at position 0.
struct CarBean : Record<CarBean> {
    int32_t id = 0;  // 10000 + level
    int32_t level = 0;
    std::string outputMoney;       // amount: the base of the race reward
    int32_t roundMs = 0;           // length of a gold cycle
    std::string roundOutputMoney;  // amount earned each cycle
    std::string carName;
    int32_t control = 0;  // percent, for display
    int32_t controlPercentage = 0;
    int32_t accSpeed = 0;
    int32_t addSpeed = 0;
    int32_t turnFwdDuration = 0;
    int32_t turnFwdAngleRate = 0;
    int32_t turnTiltAngle = 0;
    std::string model;
    int32_t uiscale = 0;
    int32_t mapscale = 0;
    int32_t speed = 0;
    int32_t driftSpeed = 0;
    int32_t driftSpeedPercentage = 0;
    int32_t mass = 0;
    int32_t drifttime = 0;
    int32_t flytime = 0;
    int32_t flyscale = 0;
    std::string payMoney;      // amount: first price in gold
    int32_t payMoneyRate = 0;  // growth with each purchase, in ten-thousandths
    std::string payRes;        // amount: first price in crystals
    int32_t payResRate = 0;
    FIELDS(CarBean, id, level, outputMoney, roundMs, roundOutputMoney, carName, control, controlPercentage, accSpeed,
           addSpeed, turnFwdDuration, turnFwdAngleRate, turnTiltAngle, model, uiscale, mapscale, speed, driftSpeed,
           driftSpeedPercentage, mass, drifttime, flytime, flyscale, payMoney, payMoneyRate, payRes, payResRate)
};

// What the player's top car level opens up.
struct CarLevelBean : Record<CarLevelBean> {
    int32_t id = 0;
    int32_t parkingNum = 0;
    int32_t laneNum = 0;
    std::string moneyBuyRange;  // levels that gold can buy
    std::string resBuyRange;    // levels that the shop sells at all
    std::string boxOpenRange;   // levels in gift boxes; empty for no timed boxes
    std::string unlockRewardMoney;
    std::string unlockRewardRes;  // amount given for reaching the level
    std::string unlockRewardItem;
    std::string freeMoney;
    std::string freeCarRange;  // levels that the shop gives for a video
    FIELDS(CarLevelBean, id, parkingNum, laneNum, moneyBuyRange, resBuyRange, boxOpenRange, unlockRewardMoney,
           unlockRewardRes, unlockRewardItem, freeMoney, freeCarRange)
};

struct FormulaBean : Record<FormulaBean> {
    int32_t id = 0;
    std::string formula;
    std::string name;
    std::string memo;
    FIELDS(FormulaBean, id, formula, name, memo)
};

struct GlobalBean : Record<GlobalBean> {
    int32_t id = 0;  // a GlobalType
    std::string value;
    FIELDS(GlobalBean, id, value)
};

struct ItemBean : Record<ItemBean> {
    int32_t id = 0;
    std::string name;
    std::string iconUrl;
    int32_t isIconRemote = 0;
    std::string desc;  // for a special effect, the name of its trail
    std::string tips;
    int32_t autoUse = 0;
    int32_t type = 0;  // 2 takes the icon from the car icons
    std::string itemData;
    FIELDS(ItemBean, id, name, iconUrl, isIconRemote, desc, tips, autoUse, type, itemData)
};

struct MoneyUnitBean : Record<MoneyUnitBean> {
    int32_t id = 0;
    std::string name;
    FIELDS(MoneyUnitBean, id, name)
};

struct ResourceBean : Record<ResourceBean> {
    int32_t id = 0;  // a MoneyType
    std::string name;
    std::string tips;
    FIELDS(ResourceBean, id, name, tips)
};

struct RoleAttributeBean : Record<RoleAttributeBean> {
    int32_t id = 0;
    std::string name;
    int32_t valueType = 0;
    int32_t groupType = 0;
    int32_t modifyType = 0;
    int32_t calcType = 0;
    int32_t usageType = 0;
    FIELDS(RoleAttributeBean, id, name, valueType, groupType, modifyType, calcType, usageType)
};

struct ShopGoodsBean : Record<ShopGoodsBean> {
    int32_t id = 0;
    std::string name;
    int32_t viewGroup = 0;
    int32_t buyNum = 0;
    int32_t type = 0;
    int32_t targetId = 0;
    std::string costMoney;
    std::string costRes;
    FIELDS(ShopGoodsBean, id, name, viewGroup, buyNum, type, targetId, costMoney, costRes)
};

struct VideoRewardBean : Record<VideoRewardBean> {
    int32_t id = 0;
    int32_t rewardRate = 0;
    std::string rewardsMoney;
    std::string rewardsRes;
    std::string rewardsItem;
    int32_t dailyLimit = 0;
    FIELDS(VideoRewardBean, id, rewardRate, rewardsMoney, rewardsRes, rewardsItem, dailyLimit)
};

}  // namespace game
