// The popup that sells a timed multiple of all income, for a video or for a price.
#pragma once

#include "core/timer_manager.h"
#include "net/messages/common.h"
#include "ui/base_ctrl.h"
#include "widgets/label.h"
#include "widgets/sprite.h"

namespace game {

struct AddSpeedView {
    Ref<Label> time_lbl, count_lbl, spendget_lbl;
    Ref<Sprite> banner_sp, spendget_sp, introduce_sp, point_sp, doubleget_sp;

    void Bind(AutoFindWidget& widgets);
};

class AddSpeedCtrl : public PageCtrl<AddSpeedView>, public ITimerBehaviour {
public:
    void OpenUI() override;
    void OnMessage(Message& msg) override;

private:
    void OnShow() override;
    void OnClick(Node& go) override;
    void Close() override { Common::timerManager->RemoveTimerEvent(timer); }
    void TimerUpdate() override;
    void FrameUpDate() override {}

    void ShowTime();
    void ShowOffer();
    void Buy(Payment payment);

    int32_t addTime = 0;  // seconds of speed-up left
    int32_t addSpendCost = 0;
    int32_t startedAt = 0;  // the time of the last speed-up as the request went
    TimerManager::Entry timer;
};

}  // namespace game
