// All that the game server knows about one player. Times are Unix seconds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/money.h"
#include "data/tables/ids.h"
#include "net/messages/car/car.h"

namespace services {

using namespace game;

// How far the exchange around a reward video has come. A reward uses up a Watched one.
enum class VideoState { None, Triggered, Ready, Watched };
ENUM_NAMES(VideoState, None, Triggered, Ready, Watched)

// How often the player has done what a task may ask for.
struct Tally {
    QuestGoal goal = QuestGoal::Purchases;
    int32_t today = 0;
    int32_t total = 0;
    FIELDS(Tally, goal, today, total)
};

struct Role {
    int64_t id = 0;
    std::string name, slogan, adSource;
    int32_t lastLoginAt = 0;
    int64_t chance = 0;  // the state of the role's own random numbers
    VideoState video = VideoState::None;

    Money gold;
    Money offlineGold;      // earned while away, and not collected yet
    int32_t paidUntil = 0;  // income up to this time is in one of the two
    int32_t heldUntil = 0;  // the latest paidUntil that the clock was found behind, as the client was told
    int32_t roundedUpAt = 0;
    int32_t crystals = 0;
    std::vector<ItemInfo> items;

    std::vector<CarInfo> cars;
    int64_t lastCarId = 0;
    std::vector<uint8_t> timedBoxes, itemBoxes;  // their slots
    int32_t timedBoxAt = 0;
    std::vector<BuyStatInfo> goldPurchases, crystalPurchases;
    int64_t levelUpCarId = 0;  // the car just bought, which a video can raise
    int32_t topLevel = 1;
    std::vector<int32_t> unclaimedLevels;

    int32_t speedUpAt = 0, speedUpEndsAt = 0, speedUps = 0;
    int32_t diamondsAt = 0, diamondClaims = 0;
    int32_t signInGroup = 0, signInDays = 0, signedInAt = 0;
    int32_t videoSignedInAt = 0;  // a video signs in one day ahead once a day
    int32_t freeSpins = 0, nextFreeSpinAt = 0, paidSpins = 0;
    int32_t prizeToMultiply = 0;
    int32_t clearedStage = 0, guideDone = 0, effectId = 0;

    int32_t talliedAt = 0;
    std::vector<Tally> tallies;
    std::vector<int32_t> fetchedTasks;

    // The id and the two amounts are stored in columns of their own.
    FIELDS(Role, name, slogan, adSource, lastLoginAt, chance, video, paidUntil, roundedUpAt, crystals, items, cars,
           lastCarId, timedBoxes, itemBoxes, timedBoxAt, goldPurchases, crystalPurchases, levelUpCarId, topLevel,
           unclaimedLevels, speedUpAt, speedUpEndsAt, speedUps, diamondsAt, diamondClaims, signInGroup, signInDays,
           signedInAt, videoSignedInAt, freeSpins, nextFreeSpinAt, paidSpins, prizeToMultiply, clearedStage, guideDone,
           effectId, talliedAt, tallies, fetchedTasks, heldUntil)

    // Null for a slot without a car.
    const CarInfo* CarAt(int slot) const;
    bool HasBoxAt(int slot) const;
    // Puts a new car on the slot, whatever stands there.
    const CarInfo& AddCar(int level, int slot);

    int32_t ItemCount(int32_t itemId) const;
    // A negative count takes away.
    void AddItems(int32_t itemId, int64_t count);
};

inline int LevelOf(const CarInfo& car) { return car.carTplId - kCarIdBase; }

}  // namespace services
