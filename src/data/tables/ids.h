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
    SignInVideoTime = 5120,  // of the last sign-in ahead after a video, one a day
    TurnTableCount = 5452,   // paid spins
    Diamond_Reward_Last_Ts = 5455,
    Diamond_Reward_Count = 5456,  // on the day of Diamond_Reward_Last_Ts
    Car_Effect_Id = 5458,         // the item worn
    Now_Turns = 5460,
    AddSpeedUpStartTime = 6001,
    AddSpeedUpEndTime = 6002,
    AddSpeedUpCount = 6003,   // on the day of AddSpeedUpStartTime
    IncomeHeldUntil = 6004,   // the clock was set back: nothing timed is paid before it has come here again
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

// CarBox becomes a gift box whenever a slot is free.
enum class ItemIDType : int32_t { CarBox = 70301 };

// The item table's `type`.
enum class ItemKind : int32_t { Stock = 1, Car = 2, SpeedUp = 3, Effect = 4 };

// The quest table's `subtype`: what a task's progress counts.
enum class QuestGoal : int32_t {
    Purchases = 1001,
    Videos = 1002,
    CarLevel = 1003,
    Stage = 1004,
    SignIns = 1005,
    Merges = 1006,
    Price = 1007,  // nothing: the effect is bought
    Boxes = 1008,
    Races = 1009,
    Spins = 1010,
    SpeedUps = 1011,
};
ENUM_NAMES(QuestGoal, Purchases, Videos, CarLevel, Stage, SignIns, Merges, Price, Boxes, Races, Spins, SpeedUps)

// A quest's id divided by this is its TaskType.
inline constexpr int32_t kQuestIdsPerType = 1000;
// A car's template id is this plus its level.
inline constexpr int32_t kCarIdBase = 10000;
inline constexpr int32_t kCarBoxItemId = static_cast<int32_t>(ItemIDType::CarBox);

}  // namespace game
