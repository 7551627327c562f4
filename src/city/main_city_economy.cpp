// The main city's numbers: the buy button's offer, the predicted gold, speed-ups, auto-merge and free diamonds.

#include "base/text.h"
#include "city/main_city_ctrl.h"
#include "core/audio_manager.h"
#include "data/data_manager.h"
#include "ui/effect_model.h"
#include "ui/icons.h"
#include "ui/page_rules.h"
#include "ui/text_tips.h"
#include "ui/tweens.h"

namespace game {
namespace {

constexpr MessageType kGoldSet = MessageType::SCResRoleMoneyChangeMessage;
// Given to GetMoneyNeed as the rate, with a count of 1, it yields the price of two cars.
constexpr int kDoubling = 10000;
constexpr float kTickMs = 100;

// Cuts off part seconds: 2500 gives 2. InitAddGoldConfig and refreshAddGold must round alike, or a
// car would match no counter.
int RoundSeconds(const CarBean& car) { return car.roundMs / 1000; }

}  // namespace

// The buy button

std::string MainCityCtrl::getNeedCost(const CarBean& car) const {
    const auto stat = moneyBuyStatDict.find(car.id);
    const int bought = stat == moneyBuyStatDict.end() ? 0 : car_list->moneyBuyStatList[stat->second].buyCnt;
    return AppData::GetMoneyNeed(RewardPair::Read(car.payMoney).value().amount, car.payMoneyRate, bought);
}

// The best affordable car, unless two of the level below cost no more.
int MainCityCtrl::ChooseFastLevel() const {
    const auto price = [this](int level) { return getNeedCost(CarOfLevel(level)); };
    const std::string gold = AppData::CurGoldMoney.getStringValue();
    const CarLevelBean& reached = DataManager::INSTANCE.carLevelContainer().Get(AppData::MaxCarLevel);
    const int top = cells::ReadRange(reached.moneyBuyRange).last;

    // Tests the top level and the four below it: with a top of 12 it tries 12 down to 8 and, if
    // the gold covers none of them, stops at 7 untested.
    int level = top;
    while (level > top - FastMinLevel && level >= 1 && !AppData::CheckString(gold, price(level))) --level;
    if (level < 2) return 1;
    // If level 8 costs 2100 and level 7 costs 1000, two sevens cost 2000 and merge into an eight,
    // so 7 is offered.
    const std::string twoBelow = AppData::GetMoneyNeed(price(level - 1), kDoubling, 1);
    return AppData::CheckString(price(level), twoBelow) ? level - 1 : level;
}

void MainCityCtrl::InitFastBuy() {
    // The offer stays for a few purchases, so that the cars bought can be merged.
    const bool keep = NowBuyTime >= 1 && NowBuyTime <= CheckRefershTime && AppData::CurGoldMoney >= *MaxMoneyBuy;
    // At the first call NowBuyTime is 0, which ends the test above before the empty MaxMoneyBuy is
    // read. A new choice leaves the counter at 2, so the offer can be kept for five more calls,
    // while the counter reads 2 to 6, as long as the gold covers the price.
    if (!keep) {
        NowBuyTime = 1;
        FastLevel = ChooseFastLevel();
    }
    // Worked out again for a kept offer too, because a purchase can raise the price.
    AppData::CurFastBuyMoney = MaxMoneyBuy.emplace(getNeedCost(CarOfLevel(FastLevel)));
    ++NowBuyTime;
    bottomRefersh();
}

void MainCityCtrl::bottomRefersh() {
    model.buy_lbl->SetText(MaxMoneyBuy->Tips());
    model.buy_tex->SetMainTexture(CarIcon(FastLevel));
    RefreshButtonState();
}

void MainCityCtrl::RefreshButtonState() {
    // The test lets goldRefresh run before InitFastBuy has set a price.
    if (MaxMoneyBuy) model.buy_tex->GetNode().Parent()->Get<Sprite>()->SetIsGray(*MaxMoneyBuy > AppData::CurGoldMoney);
}

// Gold

void MainCityCtrl::goldRefresh() {
    model.gold_lbl->SetText(AppData::CurGoldMoney.Tips());
    model.diamond_lbl->SetText(std::to_string(AppData::CrystalNum));
    const Money rate = incomeHeld_ ? Money() : SpedUp(AppData::CurGoldMoneyOutput);
    model.sudu_lbl->SetText(fmt::format(UI_TEXT_TIPS::UI_TIPS_GOLDSPEED, rate.Tips()));
    RefreshButtonState();
}

void MainCityCtrl::goldChange(MessageType msgType) {
    // The seconds up to here are settled, so the next credit has to count from 0 or it would pay
    // them twice.
    if (msgType == kGoldSet) goldAddTime = 0;
    if (msgType == kGoldSet && mCacheObj->IsActive()) {
        PlaySoundInFocus(AudioConst::Sound_Get_gold);
        model.gold_lbl->GetNode().Get<CorinTweenAnim>()->Reset();
    }
    goldRefresh();
}

void MainCityCtrl::InitAddGoldConfig() {
    addGoldState.clear();
    addGoldFameState.clear();
    for (const CarBean& car : DataManager::INSTANCE.carContainer().list()) {
        if (car.roundMs != 0) addGoldState[RoundSeconds(car)] = 0;
    }
}

// A credit covers all seconds since the gold was last set, so the rounds decide only when it comes.
void MainCityCtrl::refreshAddGold() {
    // Seconds under a hold are dropped, so that they are not paid when it ends.
    if (incomeHeld_) return void(goldAddTime = 0);
    ++goldAddTime;
    for (auto& [round, counted] : addGoldState) {
        if (++counted < round) continue;
        counted = 0;
        const auto paysNow = [due = round](const auto& entry) {
            const CarBean* row = RowOf(entry.second);
            return row && RoundSeconds(*row) == due;
        };
        if (std::ranges::none_of(car_dic, paysNow)) return;
        // The right side is worked out first: an output of 50 over 4 seconds at a speed-up of 10
        // adds 2000. goldChange then clears goldAddTime.
        AppData::CurGoldMoney += SpedUp(AppData::CurGoldMoneyOutput) *= goldAddTime;
        return goldChange(kGoldSet);
    }
}

// The floating texts are for show, and one starts in a tick at most.
void MainCityCtrl::addGoldFrame() {
    if (incomeHeld_) return;
    bool picked = false;
    for (const auto& [slot, car] : car_dic) {
        const CarBean* row = RowOf(car);
        float& waited = addGoldFameState[slot];
        // A round of 2000 ms fills in 20 ticks, and its text starts on the 21st. Once a text has
        // started in this tick, the remaining slots go on counting, and one that is overdue gets
        // its turn in a later tick.
        if (picked || !row || waited < static_cast<float>(row->roundMs)) {
            waited += kTickMs;
            continue;
        }
        waited = 0;
        picked = true;
        Label& label = *CarSpaceDic.at(slot).add_lbl;
        label.GetNode().SetActive(true);
        const Money payout = SpedUp(cells::ReadAmount(row->roundOutputMoney).value);
        label.SetText(fmt::format(UI_TEXT_TIPS::UI_TIPS_GOLDADD, payout.Tips()));
        label.GetNode().Get<TweenModel>()->Play(true);
    }
}

// The speed-up

void MainCityCtrl::refreshEndTime() {
    addTime = SpeedUpLeft();
}

void MainCityCtrl::SetTotleSpeedTimes() {
    speedmultiple = GlobalNumber(GlobalType::SpeedAddMoney);
    totleSpeedTimes = GlobalNumber(GlobalType::AddSpeedUpDayTimes);
    model.num_lbl->SetText(fmt::format("x{}", speedmultiple));
    SpeedUp(false);
}

void MainCityCtrl::SpeedUp(bool isShow) {
    speedTimes = totleSpeedTimes - CountToday(RoleAttrType::AddSpeedUpCount, RoleAttrType::AddSpeedUpStartTime);
    model.speedtimes_lbl->SetText(std::to_string(speedTimes));
    SpeedUpState(isShow);
    if (isShow) speedEffet();
}

void MainCityCtrl::SpeedUpState(bool isShow) {
    model.num_lbl->GetNode().SetActive(!isShow);
    model.second_lbl->GetNode().SetActive(isShow);
    if (isShow) model.second_lbl->SetText(UI_TEXT_TIPS::TimeToMinSecond(addTime));
}

void MainCityCtrl::SpeedUpDate() {
    // addTime runs down to 0, where the effect ends and goldChange shows the normal rate, and then
    // to -1, where this test turns further calls away. The closing step thus happens once for a
    // speed-up.
    if (addTime < 0 || incomeHeld_) return;
    SpeedUpState(addTime > 0);
    if (addTime == 0) {
        deleteEffect();
        goldChange(kGoldSet);
    }
    --addTime;
}

void MainCityCtrl::CarAddSpeedSuccess() {
    // The hold and the time left are read first, since the steps below depend on both, down to the
    // rate that goldRefresh shows.
    incomeHeld_ = IncomeHeld();
    refreshEndTime();
    const bool runs = addTime >= 0 && !incomeHeld_;
    if (!runs) deleteEffect();
    SpeedUp(runs);
    goldRefresh();
}

// The server tells when it holds the income; we find out by our clock when the hold is over.
void MainCityCtrl::FollowIncomeHold() {
    if (IncomeHeld() == incomeHeld_) return;
    goldAddTime = 0;
    CarAddSpeedSuccess();
}

// The rain takes some frames to load, in which it may be asked for again or called off.
void MainCityCtrl::speedEffet() {
    if (std::exchange(rainWanted_, true)) return;
    // If the rain is asked for, called off and asked for again before it has loaded, two arrive;
    // the second finds more than one child and goes back to the pool.
    const auto keepIfWanted = [this](Node& rain) {
        if (!rainWanted_ || model.speedEffect_obj->ChildCount() > 1) EffectModel::Instance().PushPool(rain);
    };
    PlayBoardEffect("Ui_jingbiyu_eff", *model.speedEffect_obj, {this, keepIfWanted}, true);
}

void MainCityCtrl::deleteEffect() {
    // Cleared even when there is no child yet, so that a rain still loading is put back on
    // arrival.
    rainWanted_ = false;
    if (!model.speedEffect_obj || model.speedEffect_obj->ChildCount() == 0) return;
    EffectModel::Instance().PushPool(model.speedEffect_obj->Child(0));
}

// Auto-merge

void MainCityCtrl::GetAutoTime(bool isCom) {
    if (isCom) AppData::AutoMergeTime += GlobalNumber(GlobalType::AutoOnceTime);
}

void MainCityCtrl::RefreshAutoTime() { model.auto_lbl->SetText(UI_TEXT_TIPS::TimeToMinSecond(AppData::AutoMergeTime)); }

void MainCityCtrl::AutoMergeUpdate() {
    AppData::AutoMergeTime = std::max(AppData::AutoMergeTime, 0);
    if (AppData::AutoMergeTime == 0) return;
    --AppData::AutoMergeTime;
    RefreshAutoTime();
    AutoDetection();
}

void MainCityCtrl::AutoDetection() {
    // Another page's refusal may have been taken for a move's; only the lock knows that the move is still under way.
    const bool idle = !IsBoardBusy() && Common::uiManager->UILockCount == 0;
    const auto twins = AppData::AutoMergeState && idle ? FindTwins() : std::nullopt;
    if (!twins) return;
    anotherPos = twins->second.posId;
    CarMovePos(twins->first.carId, anotherPos);
}

std::optional<std::pair<CarInfo, CarInfo>> MainCityCtrl::FindTwins() const {
    for (auto first = car_dic.begin(); first != car_dic.end(); ++first) {
        const CarInfo& car = first->second;
        const auto isTwin = [&](const auto& entry) { return entry.second.carTplId == car.carTplId; };
        // The search starts behind the first car, so a car is not its own twin. A pair at MaxLevel
        // or without a table row is passed over and the search goes on. For cars of types A, B, B,
        // A the result is the first and the last, as the earlier car decides.
        const auto twin = std::find_if(first + 1, car_dic.end(), isTwin);
        if (twin != car_dic.end() && RowOf(car) && RowOf(car)->level < MaxLevel) return std::pair(car, twin->second);
    }
    return std::nullopt;
}

std::pair<Ref<Node>, Ref<Node>> MainCityCtrl::IconsOfTwins() const {
    const auto twins = FindTwins();
    const auto lands = [&](const CarInfo& car) {
        return CarSpaceDic.at(car.posId).cars_obj->Get<TweenModel>()->isPlaying;
    };
    // While the landing tween of either car plays, the result is a pair of empty refs, so the
    // caller gets no icon that is still moving.
    if (!twins || lands(twins->first) || lands(twins->second)) return {};
    const auto icon = [&](const CarInfo& car) { return Ref(CarSpaceDic.at(car.posId).car_tex->GetNode()); };
    return {icon(twins->first), icon(twins->second)};
}

// Free diamonds

void MainCityCtrl::freshFreeZuanShiView(bool isShowToast) {
    // The toast has to come first: cache_get_zuanshi still holds the amount just paid, and is
    // overwritten below with the next one.
    if (isShowToast) showToast(fmt::format("获得钻石x{}", cache_get_zuanshi));
    const int claims = CountToday(RoleAttrType::Diamond_Reward_Count, RoleAttrType::Diamond_Reward_Last_Ts);
    // claims is also the index into the rewards, so the list's length limits it as well: with a
    // maximum of 5 and three rewards, the offer ends after the third claim.
    const bool offered = claims < Diamond_Reward_MaxCount && claims < std::ssize(Diamond_Reward_str_ary);
    model.freezuanshi_obj->SetActive(offered);
    if (!offered) return;
    cache_get_zuanshi = text::Parse<int>(RewardPair::Read(Diamond_Reward_str_ary[claims], '@').value().amount);
    model.getzuanshi_lbl->SetText(fmt::format("+{0}", cache_get_zuanshi));
}

void MainCityCtrl::GetFreeZuanShi(bool isCom) {
    if (isCom) SendInBackground(CSReqFetchDiamondRewardMessage(), MessageType::SCResFetchDiamondRewardMessage, 0);
}

// A change of day back, as when the clock has been set back, leaves the day's claims standing.
void MainCityCtrl::OnNewDay() {
    if (DaysSince(RoleAttrType::Diamond_Reward_Last_Ts) > 0)
        AppData::SetRoleAttrCount(RoleAttrType::Diamond_Reward_Count, 0);
    // Comes after the reset, so that the offer is drawn from the new count.
    freshFreeZuanShiView(false);
    RefreshSignDot();
    SpeedUp(addTime > 0 && !incomeHeld_);  // the day's speed-ups left
}

}  // namespace game
