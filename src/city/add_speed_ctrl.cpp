/*
 * Shows the speed-up time left, and the length and price of the next one, then buys it with
 * crystals or a video. OnShow fills the page and starts a timer that counts addTime down; Close
 * removes it. Both ways of paying meet in Buy, which notes the last start time before sending the
 * request. OnMessage compares that with the new start time, sets the clock if it moved, and draws
 * the offer again.
 */
#include "city/add_speed_ctrl.h"

#include "base/text.h"
#include "core/audio_manager.h"
#include "data/app_data.h"
#include "ui/page_rules.h"
#include "ui/text_tips.h"

namespace game {

void AddSpeedView::Bind(AutoFindWidget& widgets) {
    widgets.Find(time_lbl, "@_lbl_time");
    widgets.Find(count_lbl, "@_lbl_count");
    widgets.Find(spendget_lbl, "@_lbl_spendget");
    widgets.Find(banner_sp, "@_sp_banner");
    widgets.Find(spendget_sp, "@_sp_spendget");
    widgets.Find(introduce_sp, "@_sp_introduce");
    widgets.Find(point_sp, "@_sp_point");
    widgets.Find(doubleget_sp, "@_sp_doubleget");
}

void AddSpeedCtrl::OpenUI() {
    OpenPopup("AddSpeed/Prefabs/AddSpeedView");
    PlayDialogSound();
}

void AddSpeedCtrl::OnShow() {
    ShowOffer();
    // Made after ShowOffer, so the first tick already finds addTime set.
    timer = std::make_shared<TimerInfo>("AddSpeed", this);
    Common::timerManager->AddTimerEvent(timer);
    ShowPageBanner(*model.banner_sp);
}

void AddSpeedCtrl::ShowTime() { model.time_lbl->SetText(UI_TEXT_TIPS::TimeToMinSecond(addTime)); }

// Length and price of the next speed-up go by how many were used today.
void AddSpeedCtrl::ShowOffer() {
    addTime = SpeedUpLeft();
    ShowTime();

    const int used = CountToday(RoleAttrType::AddSpeedUpCount, RoleAttrType::AddSpeedUpStartTime);
    const std::vector<std::string> seconds = TiersAfter(GlobalText(GlobalType::AddSpeedUpSeconds), used);
    // No tier left after today's count shows as "0".
    model.count_lbl->SetText(fmt::format(UI_TEXT_TIPS::UI_TIPS_ADDSPEEDS, seconds.empty() ? "0" : seconds.front()));

    const auto price = TierPrice(GlobalType::SpeedAddCost, used);
    // Without a price for this count, the labels and addSpendCost stay as they were.
    if (!price) return;
    price->Show(*model.spendget_sp, *model.spendget_lbl);
    addSpendCost = text::TryParse<int32_t>(price->amount).value_or(0);
}

void AddSpeedCtrl::TimerUpdate() {
    // The countdown stands still while income is held, and it stops at 0 rather than going below.
    if (addTime <= 0 || IncomeHeld()) return;
    --addTime;
    ShowTime();
}

void AddSpeedCtrl::OnClick(Node& go) {
    if (go.Name() == "btn_close") CloseUI();
    if (go.Name() == "btn_spendget") Buy(Payment::Crystal);
    if (go.Name() == "btn_doubleget") AfterVideo(this, [this] { Buy(Payment::Video); });
}

void AddSpeedCtrl::Buy(Payment payment) {
    // Has to be read before the request goes, since OnMessage tells a new speed-up by the change:
    // 1000 before and 1000 after leaves the clock alone, 1000 and 5000 sets it to 5000.
    startedAt = AppData::GetRoleAttrCount(RoleAttrType::AddSpeedUpStartTime);
    Request(CSReqAllCarSpeedUpAppMessage(payment), MessageType::SCResAllCarSpeedUpAppMessage);
}

void AddSpeedCtrl::OnMessage(Message& msg) {
    EndRequest(msg);
    showToast(UI_TEXT_TIPS::UI_TIPS_SPEEDSUCCESS);
    // On a day before the last speed-up's, as when the clock has been set back, the server keeps that one's time, which
    // is no time to set our clock by.
    const int32_t started = AppData::GetRoleAttrCount(RoleAttrType::AddSpeedUpStartTime);
    if (started != startedAt) AppData::UpdateServerTimeNow(started);
    // The popup stays open after a purchase, so it must move on to the next tier.
    ShowOffer();
    PlayYxSound(AudioConst::Sound_Car_lvup);
}

}  // namespace game
