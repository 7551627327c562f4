// The popup that now and then offers to raise a car just bought by a level, for a video.
#pragma once

#include "core/timer_manager.h"
#include "data/tables/ids.h"
#include "net/messages/car/car.h"
#include "ui/base_ctrl.h"
#include "widgets/label.h"
#include "widgets/sprite.h"

namespace game {

struct FreeUpLevelView {
    Ref<Picture> lower_tex, heigh_tex;
    Ref<Label> lowname_lbl, lowlevel_lbl, heighname_lbl, heighlevel_lbl;
    Ref<Node> lower_obj, heigh_obj;

    void Bind(AutoFindWidget& widgets);
};

class FreeUpLevelCtrl : public PageCtrl<FreeUpLevelView>, public ITimerBehaviour {
public:
    void OpenUI() override;
    // The CarInfo of a purchase. The page opens only by chance.
    void OpenUIWith(const std::any& argument) override;
    void OnMessage(Message& msg) override;

private:
    void OnShow() override;
    void OnClick(Node& go) override;
    void Close() override;
    // A timer page that keeps no countdown, and so never registers.
    void TimerUpdate() override {}
    void FrameUpDate() override {}

    bool isCanopen();
    void OnVideo(bool watched);

    // Purchases since the page last opened; it counts on after a new login.
    static inline int32_t rangeTimes = 0;
    CarInfo info{0, kCarIdBase + 1, 0, 0};
};

}  // namespace game
