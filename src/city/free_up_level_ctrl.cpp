/*
 * Offers a free level for a car just bought, in return for a video, and holds auto-merge back
 * meanwhile. OpenUIWith rolls the chance and keeps the car, and OnShow sets it beside the next
 * level. A watched video leads from OnClick through OnVideo to a request, and OnMessage announces
 * the raised car and closes the page; an unwatched one closes it at once. Auto-merge goes off when
 * the offer is made and on again in Close.
 */
#include "city/free_up_level_ctrl.h"

#include "base/text.h"
#include "core/audio_manager.h"
#include "core/event_manager.h"
#include "data/app_data.h"
#include "data/data_manager.h"
#include "engine/random.h"
#include "ui/ad_play_type.h"
#include "ui/icons.h"
#include "ui/page_rules.h"
#include "ui/text_tips.h"

namespace game {

void FreeUpLevelView::Bind(AutoFindWidget& widgets) {
    widgets.Find(lower_tex, "@_tex_lower");
    widgets.Find(heigh_tex, "@_tex_heigh");
    widgets.Find(lowname_lbl, "@_lbl_lowname");
    widgets.Find(lowlevel_lbl, "@_lbl_lowlevel");
    widgets.Find(heighname_lbl, "@_lbl_heighname");
    widgets.Find(heighlevel_lbl, "@_lbl_heighlevel");
    widgets.Find(lower_obj, "@_obj_lower");
    widgets.Find(heigh_obj, "@_obj_heigh");
}

void FreeUpLevelCtrl::OpenUI() { OpenPopup("FreeUpLevel/Prefabs/FreeUpLevelView"); }

void FreeUpLevelCtrl::OpenUIWith(const std::any& argument) {
    const auto& bought = std::any_cast<const CarInfo&>(argument);
    // isCanopen comes first, so that a purchase is counted even when the table has no next car.
    // The row looked up here is the one OnShow needs for its second half.
    const bool offered = isCanopen() && DataManager::INSTANCE.carContainer().Find(bought.carTplId + 1);
    // Auto-merge must not take the car away while the player thinks it over.
    AppData::AutoMergeState = !offered;
    if (!offered) return;
    rangeTimes = 0;
    info = bought;
    OpenUI();
}

// The chances are in ten-thousandths, and a tier includes its own count.
bool FreeUpLevelCtrl::isCanopen() {
    // The count before this purchase picks the tier, so the first purchase after an offer looks up
    // 0. A chance of 500 passes on rolls of 1 to 500.
    const std::vector<std::string> chances = TiersAfter(GlobalText(GlobalType::UpLevelCar), rangeTimes++);
    return !chances.empty() && text::Parse<int>(chances.front()) >= Random::Range(1, 10000);
}

void FreeUpLevelCtrl::OnShow() {
    const auto show = [](int level, Picture& icon, Label& name, Label& badge) {
        icon.SetMainTexture(CarIcon(level));
        name.SetText(CarOfLevel(level).carName);
        badge.SetText(fmt::format(UI_TEXT_TIPS::UI_TIPS_NEWCARLEVEL, TwoDigits(level)));
    };
    const int level = DataManager::INSTANCE.carContainer().Get(info.carTplId).level;
    show(level, *model.lower_tex, *model.lowname_lbl, *model.lowlevel_lbl);
    show(level + 1, *model.heigh_tex, *model.heighname_lbl, *model.heighlevel_lbl);
    LoadAdByType(AdPlayType::Banner);
}

void FreeUpLevelCtrl::OnClick(Node& go) {
    if (go.Name() == "btn_close") CloseUI();
    if (go.Name() == "btn_get") LoadAdByType(AdPlayType::RewardVideo, Delegate(this, &FreeUpLevelCtrl::OnVideo));
}

void FreeUpLevelCtrl::OnVideo(bool watched) {
    watched ? Request(CSReqCarLevelUpMessage(info.carId), MessageType::SCResCarLevelUpMessage) : CloseUI();
}

void FreeUpLevelCtrl::OnMessage(Message& msg) {
    EndRequest(msg);
    EventManager::Brocast(EventConst::EVENT_CARUPLEVEL, msg.As<SCResCarLevelUpMessage>().carInfo);
    showToast(UI_TEXT_TIPS::UI_TIPS_UPLEVELSUCCESS);
    PlayYxSound(AudioConst::Sound_Get_gold);
    CloseUI();
}

void FreeUpLevelCtrl::Close() { AppData::AutoMergeState = true; }

}  // namespace game
