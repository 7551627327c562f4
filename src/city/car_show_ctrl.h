// The popup that presents a car of a level never reached before, with the reward for it.
#pragma once

#include "net/messages/common.h"
#include "ui/base_ctrl.h"
#include "ui/page_rules.h"
#include "widgets/label.h"
#include "widgets/sprite.h"

namespace game {

struct CarShowView {
    Ref<Label> name_lbl, buff_lbl, spendget_lbl;
    Ref<Picture> car_tex;

    void Bind(AutoFindWidget& widgets);
};

class CarShowCtrl : public PageCtrl<CarShowView> {
public:
    void OpenUI() override;
    // The car's CarBean.
    void OpenUIWith(const std::any& argument) override;
    void OnMessage(Message& msg) override;

private:
    void OnShow() override;
    void OnClick(Node& go) override;

    void ShowCar();
    void OnVideo(bool watched);
    void GetAward(FetchType fetchType);
    static std::optional<RewardPair> RewardOf(int level);

    std::optional<CarBean> carinfo;
};

}  // namespace game
