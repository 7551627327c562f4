/*
 * Offers free gold for a video. OpenUIWith keeps the id that goes into the request, a watched
 * video sends it, and the reply brings the toast and closes the page.
 */
#include "city/free_gold_ctrl.h"

#include "data/app_data.h"
#include "ui/ad_play_type.h"
#include "ui/page_rules.h"
#include "ui/text_tips.h"

namespace game {

void FreeGoldView::Bind(AutoFindWidget& widgets) { widgets.Find(cost_lbl, "@_lbl_cost"); }

void FreeGoldCtrl::OpenUI() {
    OpenPopup("FreeGold/Prefabs/FreeGoldView");
    PlayDialogSound();
}

void FreeGoldCtrl::OpenUIWith(const std::any& argument) {
    // The argument must be an int32_t exactly; another integer type makes the cast throw.
    cartpid = std::any_cast<int32_t>(argument);
    OpenUI();
}

void FreeGoldCtrl::OnShow() {
    model.cost_lbl->SetText(AppData::CurFastBuyMoney.Tips());
    LoadAdByType(AdPlayType::Banner);
}

void FreeGoldCtrl::OnClick(Node& go) {
    if (go.Name() == "btn_noget") CloseUI();
    if (go.Name() == "btn_get") LoadAdByType(AdPlayType::RewardVideo, Delegate(this, &FreeGoldCtrl::OnVideo));
}

void FreeGoldCtrl::OnVideo(bool watched) {
    // A video broken off closes the page with nothing asked for; after a full one it stays open
    // until OnMessage.
    watched ? Request(CSReqFreeMoneyFetchMessage(cartpid), MessageType::SCResFreeMoneyFetchMessage) : CloseUI();
}

void FreeGoldCtrl::OnMessage(Message& msg) {
    EndRequest(msg);
    // The toast takes the sum from the reply, which need not equal the one shown on opening.
    const Money gold(msg.As<SCResFreeMoneyFetchMessage>().moneyInfoList);
    showToast(GainedText(UI_TEXT_TIPS::UI_GOLD_NAME, gold.Tips()));
    CloseUI();
}

}  // namespace game
