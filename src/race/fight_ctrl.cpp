/*
 * Shows the stage and progress over a race, runs the countdown and hands over to the result page.
 * Everything from the race arrives over the event bus, between OnPreShow and Close. The countdown
 * drives itself: each end of the sprite's animation calls setTimesp, which shows the next number
 * or announces the start.
 */
#include "race/fight_ctrl.h"

#include "core/audio_manager.h"
#include "core/event_manager.h"
#include "data/app_data.h"
#include "race/race_rules.h"
#include "ui/text_tips.h"
#include "ui/ui_manager.h"

namespace game {
namespace {

// The race stays drawn until the result page covers it: the screen would show the bare sky otherwise, for the frames
// it takes that page to load and come in.
Routine UnloadTheRaceUnder(std::string view) {
    // The lambda may hold a reference because `view` is a by-value parameter and lives in the
    // coroutine's frame across the waits.
    co_await Until([&view] { return !Common::uiManager->IsOpening(view); });
    BaseCtrl::QuitFightScene();
}

}  // namespace

void FightView::Bind(AutoFindWidget& widgets) {
    widgets.Find(guanNum_lbl, "@_lbl_guanNum");
    widgets.Find(jindu_lbl, "@_lbl_jindu");
    widgets.Find(timer_sp, "@_sp_timer");
}

void FightCtrl::OpenUI() {
    Common::uiManager->OpenUI("Fight/Prefabs/FightView", UIFormType::Normal, UIFormShowMode::HideOther,
                              UIFormLucenyType::Pentrate);
}

void FightCtrl::OnPreShow() {
    curProgress = 0;
    EventManager::AddListener(EventConst::EVENT_CARMOVEJINDU, Delegate(this, &FightCtrl::UpdateBattleBattleProgress));
    // DriftScene takes a listener on this event as the sign that the page is up, and holds its
    // countdown back until then.
    EventManager::AddListener(EventConst::EVENT_BATTLEDAOJISHI, Delegate(this, &FightCtrl::StartBattleDaoJiShi));
    EventManager::AddListener(EVENT_TYPE::ToGameOverUI, Delegate(this, &FightCtrl::GameOver));
}

void FightCtrl::Close() {
    EventManager::RemoveListener(EventConst::EVENT_CARMOVEJINDU,
                                 Delegate(this, &FightCtrl::UpdateBattleBattleProgress));
    EventManager::RemoveListener(EventConst::EVENT_BATTLEDAOJISHI, Delegate(this, &FightCtrl::StartBattleDaoJiShi));
    EventManager::RemoveListener(EVENT_TYPE::ToGameOverUI, Delegate(this, &FightCtrl::GameOver));
}

void FightCtrl::InitViewValue() {
    UpdateBattleBattleProgress(curProgress);
    model.guanNum_lbl->SetText(fmt::format(UI_TEXT_TIPS::UI_TIPS_MAXLEVEL, AppData::TongGuanMaxLevel()));
}

void FightCtrl::UpdateBattleBattleProgress(int progress) {
    // A negative value blanks the label but keeps the last real progress, which GameOver passes to
    // the result page.
    if (progress >= 0) curProgress = progress;
    model.jindu_lbl->SetText(progress < 0 ? "" : fmt::format("{}%", progress));
}

void FightCtrl::StartBattleDaoJiShi() {
    leftTimeSec = TIMECOUNT;
    dta = model.timer_sp->GetNode().Get<CorinTweenAnim>();
    // Must be set before the first setTimesp, since the end of that animation brings the next
    // number.
    dta->AnimEnd = Delegate(this, &FightCtrl::setTimesp);
    setTimesp();
}

void FightCtrl::setTimesp() {
    // From 3 the sprites are drift3, drift2 and drift1, as the name takes the value before the
    // decrement. The third animation's end finds 0 and announces the start.
    if (leftTimeSec == 0) return void(EventManager::Brocast(EventConst::EVENT_BATTLEDAOJISHIEND));
    dta->Reset();
    model.timer_sp->SetSpriteName(fmt::format("drift{}", leftTimeSec--));
    PlayYxSound(AudioConst::Sound_Drift_start);
}

void FightCtrl::GameOver() {
    static constexpr std::string_view kResult = "GameOverView";
    EnterPageView(kResult, curProgress);
    Common::uiManager->StartRoutine(UnloadTheRaceUnder(std::string(kResult)));
}

}  // namespace game
