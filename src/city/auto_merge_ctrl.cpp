/*
 * Shows the auto-merge time left and adds to it when a video has been watched. The page counts
 * down its own copy, AutoTime, for the label, and touches the shared AppData::AutoMergeTime only
 * to add the reward.
 */
#include "city/auto_merge_ctrl.h"

#include "data/app_data.h"
#include "ui/ad_play_type.h"
#include "ui/page_rules.h"
#include "ui/text_tips.h"

namespace game {

void AutoMergeView::Bind(AutoFindWidget& widgets) {
    widgets.Find(num_lbl, "@_lbl_num");
    widgets.Find(adget_lbl, "@_lbl_adget");
    widgets.Find(title_lbl, "@_lbl_title");
}

void AutoMergeCtrl::OpenUI() { OpenPopup("AutoMerge/Prefabs/AutoMergeView"); }

void AutoMergeCtrl::OnShow() {
    AutoTime = AppData::AutoMergeTime;
    model.num_lbl->SetText(UI_TEXT_TIPS::TimeToMinSecond(AutoTime));
    ConfigTime = GlobalNumber(GlobalType::AutoOnceTime);
    // Whole minutes only: 300 seconds show as 5, and 330 would too.
    model.adget_lbl->SetText(fmt::format(UI_TEXT_TIPS::UI_TIPS_AUTOTIME, ConfigTime / 60));
    timer = std::make_shared<TimerInfo>("AutoMergeCtrl", this);
    Common::timerManager->AddTimerEvent(timer);
    LoadAdByType(AdPlayType::Banner);
}

void AutoMergeCtrl::TimerUpdate() {
    if (AutoTime > 0) model.num_lbl->SetText(UI_TEXT_TIPS::TimeToMinSecond(--AutoTime));
}

void AutoMergeCtrl::OnClick(Node& go) {
    if (go.Name() == "btn_close") CloseUI();
    if (go.Name() == "btn_adget") LoadAdByType(AdPlayType::RewardVideo, Delegate(this, &AutoMergeCtrl::OnVideo));
}

void AutoMergeCtrl::OnVideo(bool watched) {
    // Adds to the shared time, then copies the sum back: with 100 left and 300 for the video, both
    // become 400. The label follows at the next tick, showing 399.
    if (watched) AutoTime = AppData::AutoMergeTime += ConfigTime;
}

}  // namespace game
