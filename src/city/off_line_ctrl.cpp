/*
 * Shows the income earned offline and collects it in one of three ways. OnShow fills the popup
 * from the stored message, and a click sends a fetch request with its type. The popup stays open
 * until the reply arrives, which shows the gain and closes it; Close then leads on to the sign-in
 * or guide page.
 */
#include "city/off_line_ctrl.h"

#include "city/main_city_ctrl.h"
#include "ui/ad_play_type.h"
#include "ui/page_rules.h"
#include "ui/text_tips.h"

namespace game {

void OffLineView::Bind(AutoFindWidget& widgets) {
    widgets.Find(offget_lbl, "@_lbl_offget");
    widgets.Find(add_lbl, "@_lbl_add");
    widgets.Find(spendget_lbl, "@_lbl_spendget");
    widgets.Find(offtime_lbl, "@_lbl_offtime");
    widgets.Find(spendget_sp, "@_sp_spendget");
    widgets.Find(doubleget_sp, "@_sp_doubleget");
}

namespace {

constexpr const char* kTemplate = "OffLine/Prefabs/OffLineView";

}  // namespace

void OffLineCtrl::OpenUI() {
    OpenPopup(kTemplate);
    PlayDialogSound();
}

// Uses the same template path as OpenUI, so what is loaded ahead is what gets opened.
void OffLineCtrl::FetchAhead() { Common::uiManager->FetchTemplate(kTemplate); }

void OffLineCtrl::OnShow() {
    // Without a stored message a default one stands in, so the lines below need no null check.
    const auto income = AppData::roleMoneyOffline ? *AppData::roleMoneyOffline : SCResRoleMoneyOfflineMessage();
    model.offget_lbl->SetText(Money(income.moneyInfoList).Tips());
    model.add_lbl->SetText(fmt::format(UI_TEXT_TIPS::UI_TIPS_ADDOFFLINE, income.addPercent));
    if (const auto price = RewardPair::Read(GlobalText(GlobalType::OffLineSpend))) {
        price->Show(*model.spendget_sp, *model.spendget_lbl);
    }
    LoadAdByType(AdPlayType::Banner);
}

void OffLineCtrl::OnClick(Node& go) {
    // Closing collects too: it asks for the plain award, and the popup goes only when the reply
    // comes.
    if (go.Name() == "btn_close") GetAward(FetchType::Plain);
    if (go.Name() == "btn_get") GetAward(FetchType::Paid);
    if (go.Name() == "btn_doubleget") AfterVideo(this, [this] { GetAward(FetchType::Video); });
}

void OffLineCtrl::GetAward(FetchType fetchType) {
    Request(CSReqRoleMoneyOfflineFetchMessage(fetchType), MessageType::SCResRoleMoneyOfflineFetchMessage);
}

void OffLineCtrl::OnMessage(Message& msg) {
    EndRequest(msg);
    // The toast gives the amount from the reply, not the one the popup displayed.
    const Money gold(msg.As<SCResRoleMoneyOfflineFetchMessage>().moneyInfoList);
    showToast(GainedText(UI_TEXT_TIPS::UI_GOLD_NAME, gold.Tips()));
    CloseUI();
}

void OffLineCtrl::Close() { OpenSignInOrGuide(); }

}  // namespace game
