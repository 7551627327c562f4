// The main city's gift boxes. They come on a timer or from box items, and open at a tap or by themselves.

#include "base/text.h"
#include "city/main_city_ctrl.h"
#include "core/audio_manager.h"
#include "core/delay_to_invoke.h"
#include "data/data_manager.h"
#include "ui/page_rules.h"
#include "ui/tweens.h"

namespace game {
namespace {

constexpr int kAutoOpenSeconds = 10;
constexpr float kBurstSeconds = 0.4f;

bool Holds(const std::vector<uint8_t>& slots, int index) { return std::ranges::count(slots, index) > 0; }

}  // namespace

bool MainCityCtrl::PosIsBox(int index) const { return Holds(box_list(), index) || PosIsItemBox(index); }
bool MainCityCtrl::PosIsItemBox(int index) const { return Holds(appbox_list(), index); }

// 0 when the board is full, or the player's level has no boxes.
uint8_t MainCityCtrl::SlotForBox() const {
    const CarLevelBean& level = DataManager::INSTANCE.carLevelContainer().Get(AppData::MaxCarLevel);
    return level.boxOpenRange.empty() ? 0 : GetEmptyPos(0);
}

void MainCityCtrl::BoxAddTime() {
    refreshAddTime();
    timer = std::make_shared<TimerInfo>("addbox", this);
    Common::timerManager->AddTimerEvent(timer);
}

void MainCityCtrl::refreshAddTime() {
    const bool isNew = AppData::MaxCarLevel <= NewPlayerLevel;
    boxTimeConfig = cells::ReadSteps(GlobalText(isNew ? GlobalType::BerforeAddBoxTime : GlobalType::AfterAddBoxTime));
    NeedSeconds = text::Parse<int>(boxTimeConfig.front().value);
}

void MainCityCtrl::BoxUpdate() {
    // The server counts no period while the clock is behind the time it has counted.
    if (incomeHeld_) return void(boxseconds = 0);
    if (++boxseconds <= NeedSeconds) return;
    boxseconds = 0;
    const uint8_t slot = SlotForBox();
    if (slot == 0) return;
    AddBoxMsg(slot);
    ++addBoxTimes;
    const auto period = std::ranges::find_if(boxTimeConfig, [&](auto& step) { return step.count >= addBoxTimes; });
    if (period != boxTimeConfig.end()) NeedSeconds = text::Parse<int>(period->value);
}

// One at a time: each reply asks for the next.
void MainCityCtrl::AddItemBox() {
    if (AppData::GetItemCount(kCarBoxItemId) < 1 || IsUnderWay(CSReqCarBoxAddByItemMessage::kId)) return;
    if (const uint8_t slot = SlotForBox()) AddBoxByItemMsg(slot);
}

void MainCityCtrl::AddBoxMsg(uint8_t posId) {
    SendInBackground(CSReqCarBoxAddMessage(posId), MessageType::SCResCarBoxAddMessage, posId);
}

void MainCityCtrl::AddBoxByItemMsg(uint8_t posId) {
    SendInBackground(CSReqCarBoxAddByItemMessage(posId), MessageType::SCResCarBoxAddByItemMessage, posId);
}

void MainCityCtrl::AddBoxSuccess(uint8_t pos, bool isItem) {
    (isItem ? appbox_list() : box_list()).push_back(pos);
    AddAutoBox(pos);
    CarSpaceDic.at(pos).ShowBox(GetBoxIcon(isItem));
}

void MainCityCtrl::InitAutoBox() {
    AutoOpenBoxDic.clear();
    for (const uint8_t pos : box_list()) AddAutoBox(pos);
    for (const uint8_t pos : appbox_list()) AddAutoBox(pos);
}

// At most one box a second; the others go on waiting.
void MainCityCtrl::UpdateAutoBox() {
    uint8_t picked = 0;
    for (auto& [pos, waited] : AutoOpenBoxDic) {
        if (++waited < kAutoOpenSeconds || picked != 0) continue;
        waited = 0;
        picked = pos;
    }
    if (picked != 0) BoxOpenMsg(picked);
}

void MainCityCtrl::BoxOpenMsg(uint8_t posId) {
    // A tap and the timer can both want the same box, and the second request would be refused.
    if (IsAwaited(posId) || Holds(openingBoxes_, posId)) return;
    SendInBackground(CSReqCarBoxOpenMessage(posId), MessageType::SCResCarBoxOpenMessage, posId);
}

void MainCityCtrl::openboxSuccess(const CarInfo& carInfo) {
    Node& box = CarSpaceDic.at(carInfo.posId).box_sp->GetNode();
    openingBoxes_.push_back(carInfo.posId);
    box.Get<Animator>()->Play("burst");
    PlayBoardEffect(PosIsItemBox(carInfo.posId) ? "Ui_lihe_open_yellow" : "Ui_lihe_open", *box.Parent());

    const auto reveal = [this, carInfo] {
        DeleteBoxSuccess(carInfo.posId);
        RefershCar(carInfo, false);
    };
    Common::act->DelayToInvokeNoGcDo({&box, reveal}, kBurstSeconds);
}

void MainCityCtrl::DeleteBoxSuccess(uint8_t posId) {
    PlaySoundInFocus(AudioConst::Sound_Open_case);
    removeBox(posId);
    RemoveAutoBox(posId);
}

void MainCityCtrl::removeBox(uint8_t index) {
    for (auto* slots : {&box_list(), &appbox_list(), &openingBoxes_}) std::erase(*slots, index);
}

}  // namespace game
