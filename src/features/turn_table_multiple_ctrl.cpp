/*
 * Presents the prize won on the wheel and tells the player what was gained. The plain button shows
 * the toast and sends nothing; the video button leads to a request, whose reply ends in the same
 * showAward with the multiplied text. The bean has to be stored before OpenUI, as OnShow reads it.
 */
#include "features/turn_table_multiple_ctrl.h"

#include "core/audio_manager.h"
#include "features/turn_table_ctrl.h"
#include "net/messages/turntable/turntable.h"

namespace game {

void TurnTableMultipleView::Bind(AutoFindWidget& widgets) {
    // Without this call the widgets declared in PrizeOfferView would stay unbound.
    PrizeOfferView::Bind(widgets);
    widgets.Find(desc_lbl, "@_lbl_desc");
}

void TurnTableMultipleCtrl::OpenUIWith(const std::any& argument) {
    bean = std::any_cast<LucyturntableBean>(argument);
    OpenUI();
}

void TurnTableMultipleCtrl::OnShow() {
    adCost = GlobalNumber(GlobalType::TurnTableAwardMore);
    model.ShowMultiple(adCost);
    model.num_lbl->SetText(fmt::format(UI_TEXT_TIPS::UI_TIPS_TURNMULTIPLE, adCost));
    model.desc_lbl->SetText(bean.name);
    model.gold_tex->SetMainTexture(PrizeIcon(bean));
}

void TurnTableMultipleCtrl::OnClick(Node& go) {
    if (go.Name() == "btn_close") CloseUI();
    if (go.Name() == "btn_get") showAward(false);
    if (go.Name() != "btn_doubleget") return;
    AfterVideo(this, [this] {
        Request(CSReqLuckyTurnRewardMultipleMessage(), MessageType::SCResLuckyTurnRewardMultipleMessage);
    });
}

void TurnTableMultipleCtrl::OnMessage(Message& msg) {
    EndRequest(msg);
    showAward(true);
}

void TurnTableMultipleCtrl::showAward(bool multiplied) {
    CloseUI();
    PlayYxSound(AudioConst::Sound_Car_lvup);
    const std::string gained = GainedText(bean.name);
    showToast(multiplied ? fmt::format(UI_TEXT_TIPS::UI_TIPS_TASKNUM, gained, adCost) : gained);
}

}  // namespace game
