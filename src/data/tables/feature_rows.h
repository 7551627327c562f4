// Table rows of the sign-in, the tasks, the lucky wheel and further features.
#pragma once

#include "net/bean.h"

namespace game {

// The days of a group are its seven rows, in order.
struct CheckinBean : Record<CheckinBean> {
    // The initialisers matter: without them the numbers of a default-made row would be
    // indeterminate. The texts start out empty by themselves.
    int32_t id = 0;
    int32_t type = 0;
    int32_t group = 0;
    int32_t days = 0;
    std::string iconUrl;
    std::string rewardsMoney;
    // An empty text means no reward of this kind, and rewardsItem then takes its place.
    std::string rewardsRes;
    std::string rewardsItem;  // used when there is no rewardsRes
    // Names the members in the order of their declaration. A new column has to be added in both
    // places, since a macro knows only the names it is given.
    FIELDS(CheckinBean, id, type, group, days, iconUrl, rewardsMoney, rewardsRes, rewardsItem)
};

struct CityBean : Record<CityBean> {
    int32_t id = 0;
    std::string name;
    // A plain number and not a pointer, so the row stays valid on its own, whatever happens to the
    // province rows.
    int32_t provinceId = 0;
    std::string alias;
    FIELDS(CityBean, id, name, provinceId, alias)
};

// The one row type here without an id, so code that relies on an id member cannot take it.
struct FilterwordBean : Record<FilterwordBean> {
    std::string country;
    std::string keys;
    FIELDS(FilterwordBean, country, keys)
};

struct InviteAssistBean : Record<InviteAssistBean> {
    int32_t id = 0;
    std::string name;
    int32_t analyzePointId = 0;
    std::string background;
    int32_t rewardRateShow = 0;
    std::string rewardsRes;
    std::string rewardsItem;
    int32_t dailyRewardLimit = 0;
    int32_t dailyTriggerLimit = 0;
    int32_t dailyIgnoreLimit = 0;
    FIELDS(InviteAssistBean, id, name, analyzePointId, background, rewardRateShow, rewardsRes, rewardsItem,
           dailyRewardLimit, dailyTriggerLimit, dailyIgnoreLimit)
};

struct InviteRewardBean : Record<InviteRewardBean> {
    int32_t id = 0;
    int32_t inviteType = 0;
    int32_t rewardLimit = 0;
    std::string rewardCondition;
    std::string rewardsRes;
    std::string rewardsItem;
    FIELDS(InviteRewardBean, id, inviteType, rewardLimit, rewardCondition, rewardsRes, rewardsItem)
};

struct InviteTypeBean : Record<InviteTypeBean> {
    int32_t id = 0;
    int32_t numLimit = 0;
    int32_t targetType = 0;
    FIELDS(InviteTypeBean, id, numLimit, targetType)
};

struct LucyturntableBean : Record<LucyturntableBean> {
    int32_t id = 0;
    int32_t idx = 0;  // place on the wheel, 1 to 6
    std::string name;
    int32_t weight = 0;
    std::string resRewards;
    std::string itemReward;
    std::string buffReward;
    FIELDS(LucyturntableBean, id, idx, name, weight, resRewards, itemReward, buffReward)
};

// Has the columns of LucyturntableBean, with turnNum added after id. A template can serve both
// through the shared names, but the types are unrelated and neither converts to the other.
struct NewlucyturntableBean : Record<NewlucyturntableBean> {
    int32_t id = 0;
    int32_t turnNum = 0;
    int32_t idx = 0;
    std::string name;
    int32_t weight = 0;
    std::string resRewards;
    std::string itemReward;
    std::string buffReward;
    FIELDS(NewlucyturntableBean, id, turnNum, idx, name, weight, resRewards, itemReward, buffReward)
};

struct OnlineGiftBean : Record<OnlineGiftBean> {
    int32_t id = 0;
    std::string name;
    int32_t type = 0;
    int32_t duration = 0;
    int32_t interval = 0;
    std::string style;
    // One text, unlike the numeric id of OnlineGiftRewardBean, so it has to be parsed before the
    // two can be compared.
    std::string rewardIds;
    FIELDS(OnlineGiftBean, id, name, type, duration, interval, style, rewardIds)
};

struct OnlineGiftRewardBean : Record<OnlineGiftRewardBean> {
    int32_t id = 0;
    std::string rewardsRes;
    std::string rewardsItem;
    FIELDS(OnlineGiftRewardBean, id, rewardsRes, rewardsItem)
};

struct ProvinceBean : Record<ProvinceBean> {
    int32_t id = 0;
    std::string name;
    std::string alias;
    FIELDS(ProvinceBean, id, name, alias)
};

struct QuestBean : Record<QuestBean> {
    int32_t id = 0;
    std::string name;
    std::string desc;
    // A number, whereas CheckinBean keeps its icon as a text.
    int32_t icon = 0;
    int32_t subtype = 0;
    // The meaning depends on the row, so the kind of task must be known before parsing. For a
    // target, cells::ReadTarget takes the first number: "5,1" gives 5.
    std::string finishparam;  // the target first; the price of an effect that is bought
    std::string rewardsRes;
    std::string rewardsItem;
    FIELDS(QuestBean, id, name, desc, icon, subtype, finishparam, rewardsRes, rewardsItem)
};

// The reward columns stand in another order than in TurntableRewardBean, where resReward comes
// first. Go by name and not by position when handling both.
struct TurntableDailyRewardBean : Record<TurntableDailyRewardBean> {
    int32_t id = 0;
    int32_t costCount = 0;
    std::string itemReward;
    std::string attrReward;
    std::string resReward;
    FIELDS(TurntableDailyRewardBean, id, costCount, itemReward, attrReward, resReward)
};

struct TurntableRewardBean : Record<TurntableRewardBean> {
    int32_t id = 0;
    int32_t idx = 0;
    int32_t type = 0;
    int32_t weight = 0;
    // The cost is a text here, but a whole number, costCount, in TurntableDailyRewardBean.
    std::string costAttr;
    std::string resReward;
    std::string itemReward;
    std::string attrReward;
    FIELDS(TurntableRewardBean, id, idx, type, weight, costAttr, resReward, itemReward, attrReward)
};

}  // namespace game
