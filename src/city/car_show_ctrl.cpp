/*
 * Presents a newly reached car and collects its unlock reward. The car comes in through OpenUIWith
 * and ShowCar fills the page. Closing, or a video broken off, asks for the plain reward; a watched
 * video asks for the multiplied one. The page goes away only when the reply has come, in
 * OnMessage.
 */
#include "city/car_show_ctrl.h"

#include "base/text.h"
#include "data/app_data.h"
#include "data/data_manager.h"
#include "ui/ad_play_type.h"
#include "ui/icons.h"
#include "ui/text_tips.h"

namespace game {

void CarShowView::Bind(AutoFindWidget& widgets) {
    widgets.Find(name_lbl, "@_lbl_name");
    widgets.Find(buff_lbl, "@_lbl_buff");
    widgets.Find(spendget_lbl, "@_lbl_spendget");
    widgets.Find(car_tex, "@_tex_car");
}

void CarShowCtrl::OpenUI() { OpenPopup("CarShow/Prefabs/CarShowView"); }

void CarShowCtrl::OpenUIWith(const std::any& argument) {
    // The argument must hold exactly a CarBean, or the cast throws. The copy stays for later
    // openings without an argument.
    carinfo = std::any_cast<const CarBean&>(argument);
    // Auto-merge can reach the next level while the page is still open, and the server pays for the newest.
    if (mCacheObj && mCacheObj->IsActive()) ShowCar();
    OpenUI();
}

void CarShowCtrl::OnShow() {
    ShowCar();
    LoadAdByType(AdPlayType::Banner);
}

std::optional<RewardPair> CarShowCtrl::RewardOf(int level) {
    return RewardPair::Read(DataManager::INSTANCE.carLevelContainer().Get(level).unlockRewardRes);
}

void CarShowCtrl::ShowCar() {
    // If no car was ever handed over, the one of the highest level reached stands in.
    const CarBean& car = carinfo ? *carinfo : CarOfLevel(AppData::MaxCarLevel);
    model.buff_lbl->SetText(fmt::format(UI_TEXT_TIPS::UI_TIPS_NEWCARBUFF, car.control));
    model.name_lbl->SetText(fmt::format(UI_TEXT_TIPS::UI_TIPS_NEWCARNAME, car.carName, car.level));
    model.car_tex->SetMainTexture(CarIcon(car.level));
    const auto reward = RewardOf(car.level);
    // A level without a readable reward leaves the label blank.
    model.spendget_lbl->SetText(reward ? reward->amount : "");
}

void CarShowCtrl::OnClick(Node& go) {
    // The close button does not close at once: it takes the plain reward, and the reply closes the
    // page.
    if (go.Name() == "btn_close") GetAward(FetchType::Plain);
    if (go.Name() == "btn_get") LoadAdByType(AdPlayType::RewardVideo, Delegate(this, &CarShowCtrl::OnVideo));
}

void CarShowCtrl::OnVideo(bool watched) { GetAward(watched ? FetchType::Video : FetchType::Plain); }

void CarShowCtrl::GetAward(FetchType fetchType) {
    Request(CSReqCarUnlockRewardFetchMessage(fetchType), MessageType::SCResCarUnlockRewardFetchMessage);
}

void CarShowCtrl::OnMessage(Message& msg) {
    EndRequest(msg);
    const auto& reply = msg.As<SCResCarUnlockRewardFetchMessage>();
    // The level comes from the reply, not from carinfo, because the server may have paid for a
    // newer car than the one shown.
    if (const auto reward = RewardOf(reply.unlockCarLevel)) {
        const bool plain = FetchType{reply.fetchType} == FetchType::Plain;
        // For an amount of 50 and a configured multiple of 3, the toast says 150 after a video and
        // 50 otherwise.
        const int multiple = plain ? 1 : GlobalNumber(GlobalType::UnLOCK_NewCar_Beishu);
        const std::string& name = DataManager::INSTANCE.resourceContainer().Get(reward->type).name;
        showToast(GainedText(name, std::to_string(multiple * text::Parse<int>(reward->amount))));
    }
    // Outside the test above, so the page closes even when the level has no reward.
    CloseUI();
}

}  // namespace game
