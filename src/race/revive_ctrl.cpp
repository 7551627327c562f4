#include "race/revive_ctrl.h"

#include "engine/input.h"
#include "race/car_player_mgr.h"
#include "race/match_mgr.h"
#include "ui/ad_play_type.h"

namespace game {
namespace {

// Ticks with input free. The handshake before a video locks it within a frame, and the video then covers the game.
constexpr int kTicksUntilNoVideo = 3;

}  // namespace

void ReviveView::Bind(AutoFindWidget& widgets) {
    widgets.Find(jindu_sp, "@_sp_jindu");
    widgets.Find(num_lbl, "@_lbl_num");
    widgets.Find(doubleget_sp, "@_sp_doubleget");
}

void ReviveCtrl::OpenUIWith(const std::any& dieGridIndex) {
    m_DieGridIndex = std::any_cast<int>(dieGridIndex);
    OpenUI();
}

void ReviveCtrl::InitViewValue() {
    Sec_Count = kSeconds;
    model.num_lbl->SetText(std::to_string(Sec_Count));
    model.jindu_sp->SetFillAmount(1);
    timer = std::make_shared<TimerInfo>("DaoJishiAddTime", this);
    Common::timerManager->AddTimerEvent(timer);
    start_time = Time::RealNow();
    time_use = 0;
    last_time = total_Sec_Count = kSeconds;
    ticksToWaitForVideo_ = 0;
}

void ReviveCtrl::Close() { StopCounting(); }

void ReviveCtrl::StopCounting() {
    if (timer) Common::timerManager->RemoveTimerEvent(std::exchange(timer, nullptr));
}

void ReviveCtrl::OnClick(Node& go) {
    if (go.Name() != "btn_doubleget" || !timer) return;
    ticksToWaitForVideo_ = kTicksUntilNoVideo;
    LoadAdByType(AdPlayType::RewardVideo, Delegate(this, &ReviveCtrl::WatchVideo));
}

// Nobody calls back for a video that is missing, refused or breaks off. The count then goes on, and the offer ends.
bool ReviveCtrl::IsWaitingForVideo() {
    if (ticksToWaitForVideo_ == 0) return false;
    const bool underWay = Common::uiManager->UILockCount > 0 || Input::coverCount > 0;
    ticksToWaitForVideo_ = underWay ? kTicksUntilNoVideo : ticksToWaitForVideo_ - 1;
    return true;
}

void ReviveCtrl::FrameUpDate() {
    const double now = Time::RealNow();
    const auto elapsed = static_cast<float>(now - std::exchange(start_time, now));
    if (IsWaitingForVideo()) return;

    last_time -= elapsed;
    model.jindu_sp->SetFillAmount(std::max(0.0f, last_time) / total_Sec_Count);
    time_use += elapsed;
    if (time_use < 1) return;
    time_use = 0;
    model.num_lbl->SetText(std::to_string(--Sec_Count));
    if (Sec_Count == 0) WatchVideo(false);
}

void ReviveCtrl::WatchVideo(bool completed) {
    StopCounting();
    CloseUI();
    if (!CarPlayerMgr::Instance().PlayerCar()) return;  // the race is gone
    completed ? AdEnd() : GoToFailed();
}

void ReviveCtrl::AdEnd() {
    MatchMgr::Instance()->Restart(m_DieGridIndex);
    MatchMgr::Instance()->StartContinue();
}

void ReviveCtrl::GoToFailed() { CarPlayerMgr::Instance().PlayerCar()->LoseRace(); }

}  // namespace game
