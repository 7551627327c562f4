// The popup that gives auto-merge time for a video. Nothing opens it: the main city's own button does the same.
#pragma once

#include "core/timer_manager.h"
#include "ui/base_ctrl.h"
#include "widgets/label.h"

namespace game {

struct AutoMergeView {
    Ref<Label> num_lbl, adget_lbl, title_lbl;

    void Bind(AutoFindWidget& widgets);
};

class AutoMergeCtrl : public PageCtrl<AutoMergeView>, public ITimerBehaviour {
public:
    void OpenUI() override;

private:
    void OnShow() override;
    void OnClick(Node& go) override;
    void Close() override { Common::timerManager->RemoveTimerEvent(timer); }
    void TimerUpdate() override;
    void FrameUpDate() override {}

    void OnVideo(bool watched);

    int32_t ConfigTime = 300;  // seconds for a video
    int32_t AutoTime = 0;      // a copy of the time left, which the main city counts down
    TimerManager::Entry timer;
};

}  // namespace game
