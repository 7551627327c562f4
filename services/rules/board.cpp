// Cars and gift boxes on the parking slots.
#include <algorithm>

#include "base/text.h"
#include "services/rules/turn.h"

namespace services {
namespace {

// A car sells for what it earns in this time, which is well below any price.
constexpr int32_t kSaleSeconds = 10;
// Requests that left a full period apart can arrive a little closer.
constexpr int32_t kBoxJitterSeconds = 2;

const CarBean& Model(const Turn& turn, int32_t carTplId) {
    const CarBean* model = turn.tables.car.Find(carTplId);
    Require(model && model->level > 0, "没有这种赛车");
    return *model;
}

// The reference points into role.cars, so it must not be used after a car is added or removed.
CarInfo& OwnCar(Turn& turn, int64_t carId) {
    const auto car = std::ranges::find(turn.role.cars, carId, &CarInfo::carId);
    Require(car != turn.role.cars.end(), "赛车不存在");
    return *car;
}

void RemoveCar(Role& role, int64_t carId) {
    std::erase_if(role.cars, [=](const CarInfo& car) { return car.carId == carId; });
}

void RequireOpenSlot(const Turn& turn, int slot) {
    Require(slot >= 1 && slot <= turn.TopLevel().parkingNum, "车位还未解锁");
}

bool IsEmpty(const Role& role, int slot) { return !role.CarAt(slot) && !role.HasBoxAt(slot); }

void RequireFreeSlot(const Turn& turn, int slot) {
    RequireOpenSlot(turn, slot);
    Require(IsEmpty(turn.role, slot), "车位已被占用");
}

// The search may run past the last open slot, and the check after it refuses that. With four open
// slots, all taken, it stops at 5.
int FirstFreeSlot(const Turn& turn) {
    int slot = 1;
    while (!IsEmpty(turn.role, slot)) ++slot;
    Require(slot <= turn.TopLevel().parkingNum, "车位已满！");
    return slot;
}

// Only the top of a range counts: an offer that a merge has outgrown while the shop was open still stands.
void RequireOffered(const CarBean& model, const std::string& range) {
    // An empty range offers nothing, and is tested first so that it is not read as a range.
    Require(!range.empty() && model.level <= cells::ReadRange(range).last, "这辆赛车还未解锁");
}

// The price grows with the purchases of this one model in the list of that currency; a model not
// listed there counts as 0. It changes nothing, so it must be asked before Deliver counts the
// purchase.
cells::Amount Price(const Role& role, const CarBean& model, PayType payType) {
    const bool inGold = payType == PayType::Gold;
    const std::vector<BuyStatInfo>& purchases = inGold ? role.goldPurchases : role.crystalPurchases;
    const auto stat = std::ranges::find(purchases, model.id, &BuyStatInfo::carTplId);
    return {inGold ? MoneyType::Gold : MoneyType::Crystal,
            GrownPrice(cells::ReadAmount(inGold ? model.payMoney : model.payRes).value,
                       inGold ? model.payMoneyRate : model.payResRate, stat == purchases.end() ? 0 : stat->buyCnt)};
}

void CountPurchase(std::vector<BuyStatInfo>& purchases, int32_t carTplId) {
    const auto stat = std::ranges::find(purchases, carTplId, &BuyStatInfo::carTplId);
    if (stat == purchases.end()) {
        purchases.emplace_back(carTplId, 1);
    } else if (stat->buyCnt < INT16_MAX) {
        ++stat->buyCnt;
    }
}

// Only a new highest level gets an entry, so a level is listed at most once. A jump from 3 to 6
// adds 6 alone, with no rewards for 4 and 5.
void Reach(Role& role, int level) {
    if (level <= role.topLevel) return;
    role.topLevel = level;
    role.unclaimedLevels.push_back(level);
}

CarInfo Park(Role& role, int level, int slot) {
    Reach(role, level);
    return role.AddCar(level, slot);
}

// As on the pages, every car from the shop raises its price in gold, however it was paid for.
CarInfo Deliver(Turn& turn, const CarBean& model, PayType band, int slot) {
    CountPurchase(turn.role.goldPurchases, model.id);
    if (band == PayType::Crystal) CountPurchase(turn.role.crystalPurchases, model.id);
    turn.Count(QuestGoal::Purchases);
    const CarInfo car = Park(turn.role, model.level, slot);
    turn.role.levelUpCarId = car.carId;
    return car;
}

// Relies on the next model having the next id, and refuses when the table has none. The refusal
// comes before any change. A raise ends the car's free level-up, whether it came from LevelUp or
// from a merge.
CarInfo Raise(Turn& turn, CarInfo& car) {
    Require(turn.tables.car.Find(car.carTplId + 1), "你赛车已是最高等级");
    ++car.carTplId;
    if (turn.role.levelUpCarId == car.carId) turn.role.levelUpCarId = 0;
    Reach(turn.role, LevelOf(car));
    return car;
}

void RequireBoxes(const Turn& turn) { Require(!turn.TopLevel().boxOpenRange.empty(), "礼盒还未解锁"); }

// The page's own count of boxes starts again at every login, so any of the periods may be the one it waited.
int32_t ShortestBoxPeriod(const Tables& tables) {
    int32_t shortest = INT32_MAX;
    for (const GlobalType key : {GlobalType::BerforeAddBoxTime, GlobalType::AfterAddBoxTime}) {
        for (const cells::Step& step : cells::ReadSteps(tables.Global(key))) {
            shortest = std::min(shortest, text::Parse<int32_t>(step.value));
        }
    }
    return shortest;
}

}  // namespace

SCResCarBuyMessage Buy(Turn& turn, const CSReqCarBuyMessage& request) {
    const CarBean& model = Model(turn, request.carTplId);
    const PayType payType{request.payType};
    // The cast accepts whatever number the client sent, so other values are refused before the
    // code below takes them for crystal.
    Require(payType == PayType::Gold || payType == PayType::Crystal, kBadRequest);
    RequireOffered(model, payType == PayType::Gold ? turn.TopLevel().moneyBuyRange : turn.TopLevel().resBuyRange);
    RequireFreeSlot(turn, request.posId);
    // Paying comes after the checks and before delivery, so a refused request leaves neither a car
    // nor a counted purchase.
    turn.Pay(Price(turn.role, model, payType));
    return {Deliver(turn, model, payType, request.posId), payType};
}

SCResFreeCarFetchMessage FetchFreeCar(Turn& turn, const CSReqFreeCarFetchMessage& request) {
    const CarBean& model = Model(turn, request.carTplId);
    RequireOffered(model, turn.TopLevel().freeCarRange);
    // Finds the slot before UseVideo, so a full car park is refused first.
    const int slot = FirstFreeSlot(turn);
    turn.UseVideo();
    // A free car above the range sold for gold counts as a crystal purchase. If gold reaches level
    // 8, a free car of level 10 raises its crystal price too.
    const bool beyondGold = model.level > cells::ReadRange(turn.TopLevel().moneyBuyRange).last;
    return SCResFreeCarFetchMessage(Deliver(turn, model, beyondGold ? PayType::Crystal : PayType::Gold, slot));
}

// The price of the car that the player could not afford.
SCResFreeMoneyFetchMessage FetchFreeGold(Turn& turn, const CSReqFreeMoneyFetchMessage& request) {
    const CarBean& model = Model(turn, request.carTplId);
    RequireOffered(model, turn.TopLevel().moneyBuyRange);
    turn.UseVideo();
    // Multiplies a temporary copy of the price. No purchase is counted, so the car costs the same
    // afterwards.
    const Money gift = Price(turn.role, model, PayType::Gold).value *= turn.Number(GlobalType::FreeGold_get_Beishu);
    turn.role.gold += gift;
    return SCResFreeMoneyFetchMessage(gift.ToInfoList());
}

SCResCarSellMessage Sell(Turn& turn, const CSReqCarSellMessage& request) {
    // The model belongs to the tables and not to the car, so it can still be read once the car is
    // gone. A car that earns 50 a second sells for 500.
    const CarBean& model = Model(turn, OwnCar(turn, request.carId).carTplId);
    const Money proceeds = cells::ReadAmount(model.outputMoney).value *= kSaleSeconds;
    RemoveCar(turn.role, request.carId);
    turn.role.gold += proceeds;
    return {request.carId, proceeds.ToInfoList()};
}

// The target slot decides the outcome: an empty one takes the car, a different model swaps places
// with it, and the same model merges. A box in the slot blocks all three.
Replies Move(Turn& turn, const CSReqCarMoveMessage& request) {
    CarInfo& car = OwnCar(turn, request.carId);
    RequireOpenSlot(turn, request.posId);
    // Without this check the search below would find the car itself, raise it as its own partner
    // and then remove it.
    Require(request.posId != car.posId, "赛车已经在这个车位上了");
    Require(!turn.role.HasBoxAt(request.posId), "车位已被占用");

    Replies reply;
    const auto other = std::ranges::find(turn.role.cars, request.posId, &CarInfo::posId);
    if (other == turn.role.cars.end()) {
        car.posId = request.posId;
        reply.Add(SCResCarMovePosChangeMessage(car));
    } else if (other->carTplId != car.carTplId) {
        std::swap(car.posId, other->posId);
        // Copied after the swap, so the reply carries the new slots.
        reply.Add(SCResCarMovePosSwitchMessage(std::vector{car, *other}));
    } else {
        // The car in the target slot survives and is raised; the moved one goes. The order
        // matters: removal shifts the vector and would leave both references pointing at the wrong
        // cars, and a refused raise must leave both in place.
        reply.Add(SCResCarMoveMergeMessage(Raise(turn, *other), request.carId));
        RemoveCar(turn.role, request.carId);
        turn.Count(QuestGoal::Merges);
    }
    return reply;
}

SCResCarLevelUpMessage LevelUp(Turn& turn, const CSReqCarLevelUpMessage& request) {
    CarInfo& car = OwnCar(turn, request.carId);
    Require(car.carId == turn.role.levelUpCarId, "只有刚买的赛车可以免费升级");
    turn.UseVideo();
    return SCResCarLevelUpMessage(Raise(turn, car));
}

// The page shows the level reached last.
SCResCarUnlockRewardFetchMessage FetchUnlockReward(Turn& turn, const CSReqCarUnlockRewardFetchMessage& request) {
    std::vector<int32_t>& levels = turn.role.unclaimedLevels;
    Require(!levels.empty(), kAlreadyFetched);
    const int32_t multiple = turn.UseMultiple(request.fetchType, GlobalType::UnLOCK_NewCar_Beishu);
    // Takes the newest entry only, so older levels stay in the list and each further call works
    // back by one.
    const int32_t level = levels.back();
    levels.pop_back();
    turn.GrantReward(turn.tables.carLevel.Get(level).unlockRewardRes, "", multiple);
    return {level, request.fetchType};
}

SCResCarBoxAddMessage AddTimedBox(Turn& turn, const CSReqCarBoxAddMessage& request) {
    RequireBoxes(turn);
    RequireFreeSlot(turn, request.posId);
    // By the time counted, so that the clock set back and forth again brings no box sooner.
    const int32_t waited = turn.CountedUntil() - turn.role.timedBoxAt;
    // With a shortest period of 30 seconds, a box is accepted from 28 seconds on.
    Require(waited >= ShortestBoxPeriod(turn.tables) - kBoxJitterSeconds, "礼盒还在路上");
    turn.role.timedBoxAt = turn.CountedUntil();
    turn.role.timedBoxes.push_back(request.posId);
    return SCResCarBoxAddMessage(request.posId);
}

SCResCarBoxAddByItemMessage AddItemBox(Turn& turn, const CSReqCarBoxAddByItemMessage& request) {
    RequireBoxes(turn);
    RequireFreeSlot(turn, request.posId);
    Require(turn.role.ItemCount(kCarBoxItemId) > 0, "没有礼盒了");
    // The item is spent only after the checks on the slot and the stock, and the slot joins
    // itemBoxes, by which OpenBox knows that the box came from an item.
    turn.role.AddItems(kCarBoxItemId, -1);
    turn.role.itemBoxes.push_back(request.posId);
    return SCResCarBoxAddByItemMessage(request.posId);
}

// A box from an item always holds the best car of the range.
SCResCarBoxOpenMessage OpenBox(Turn& turn, const CSReqCarBoxOpenMessage& request) {
    Require(turn.role.HasBoxAt(request.posId), "礼盒已经打开了");
    const auto [lowest, highest] = cells::ReadRange(turn.TopLevel().boxOpenRange);
    const bool fromItem = std::ranges::count(turn.role.itemBoxes, request.posId) > 0;
    // Both ends of the range can come up: for levels 2 to 5 the roll is over 4 values, added to 2.
    // The range is read before Park, which may raise the top level.
    const int level = fromItem ? highest : lowest + turn.Roll(highest - lowest + 1);
    turn.Count(QuestGoal::Boxes);
    return SCResCarBoxOpenMessage(Park(turn.role, level, request.posId));
}

}  // namespace services
