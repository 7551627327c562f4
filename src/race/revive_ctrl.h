// The offer after a crash: three seconds to choose a video and race on. Opened with the index of the crash's grid.
#pragma once

#include "core/timer_manager.h"
#include "ui/base_ctrl.h"
#include "widgets/label.h"
#include "widgets/sprite.h"

namespace game {

struct ReviveView {
    Ref<Sprite> jindu_sp, doubleget_sp;
    Ref<Label> num_lbl;

    void Bind(AutoFindWidget& widgets);
};

class ReviveCtrl : public PageCtrl<ReviveView>, public ITimerBehaviour {
public:
    void OpenUI() override { OpenPopup("GameOver/Prefabs/ReviveView"); }
    void OpenUIWith(const std::any& dieGridIndex) override;
    void OnShow() override { InitViewValue(); }
    void OnClick(Node& go) override;
    void Close() override;

    void TimerUpdate() override {}
    void FrameUpDate() override;

private:
    static constexpr int kSeconds = 3;

    void InitViewValue();
    bool IsWaitingForVideo();
    void StopCounting();
    void WatchVideo(bool completed);
    void AdEnd();
    void GoToFailed();

    std::shared_ptr<TimerInfo> timer;  // held while the offer stands
    int Sec_Count = kSeconds;
    float total_Sec_Count = kSeconds;
    double start_time = 0;  // of the last tick
    float time_use = 0;     // towards the next whole second
    float last_time = 0;    // left
    int m_DieGridIndex = 0;
    int ticksToWaitForVideo_ = 0;
};

}  // namespace game
