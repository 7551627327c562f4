// The numbers by which tables and messages name role attributes, tuning values, currencies and cars.
#pragma once

#include <cstdint>

#include "base/reflect.h"

namespace game {

enum class RoleAttrType : int32_t {
    OpenCarLevel = 5102,  // the highest car level reached
    SignInGroup = 5117,
    SignInDays = 5118,
    SignInLastTime = 5119,
    TurnTableCount = 5452,  // paid spins
    Diamond_Reward_Last_Ts = 5455,
    Diamond_Reward_Count = 5456,  // on the day of Diamond_Reward_Last_Ts
    Car_Effect_Id = 5458,         // the item worn
    Now_Turns = 5460,
    AddSpeedUpStartTime = 6001,
    AddSpeedUpEndTime = 6002,
    AddSpeedUpCount = 6003,   // on the day of AddSpeedUpStartTime
    GuideComplete = 6101,     // guides up to this id are done
    TongGuanMaxLevel = 7001,  // the highest stage cleared
};

// The rows of the global table; content/tables/global.csv says what each one tunes.
enum class GlobalType : int32_t {
    AfterAddBoxTime = 45601,
    BerforeAddBoxTime = 45602,
    AddSpeedUpSeconds = 45901,
    AddSpeedUpDayTimes = 45902,
    UpLevelCar = 46101,
    UpLevelbBox = 46103,
    TurnSpend = 48101,
    TurnFreeTime = 48102,
    TurnFreeCD = 48103,
    TurnTableAwardMore = 48104,
    TurnTableEffectAward = 48105,
    SpeedAddCost = 50101,
    SpeedAddMoney = 51102,
    OffLineSpend = 53101,
    TaskAwardMore = 54101,
    GuanKaJieSuan_get_Beishu = 55101,
    AutoOnceTime = 56101,
    MATCH_REVIVE_PERCENTAGE = 57101,
    Diamond_Reward_PerCountStr = 58101,
    Diamond_Reward_MaxCount = 58102,
    UnLOCK_NewCar_Beishu = 59101,
    SignIn_Get_Beishu = 59102,
    FreeGold_get_Beishu = 59103,
};
ENUM_NAMES(GlobalType, AfterAddBoxTime, BerforeAddBoxTime, AddSpeedUpSeconds, AddSpeedUpDayTimes, UpLevelCar,
           UpLevelbBox, TurnSpend, TurnFreeTime, TurnFreeCD, TurnTableAwardMore, TurnTableEffectAward, SpeedAddCost,
           SpeedAddMoney, OffLineSpend, TaskAwardMore, GuanKaJieSuan_get_Beishu, AutoOnceTime, MATCH_REVIVE_PERCENTAGE,
           Diamond_Reward_PerCountStr, Diamond_Reward_MaxCount, UnLOCK_NewCar_Beishu, SignIn_Get_Beishu,
           FreeGold_get_Beishu)

enum class MoneyType : int32_t { Gold = 0, Crystal = 2, Diamond = 3, Money = 4 };

// A car's template id is this plus its level.
inline constexpr int32_t kCarIdBase = 10000;
// The item that the city turns into a gift box whenever a slot is free.
inline constexpr int32_t kCarBoxItemId = 70301;

}  // namespace game
