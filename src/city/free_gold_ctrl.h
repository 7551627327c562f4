// The popup that offers gold for a video to a player who cannot pay for a car.
#pragma once

#include "ui/base_ctrl.h"
#include "widgets/label.h"

namespace game {

struct FreeGoldView {
    Ref<Label> cost_lbl;

    void Bind(AutoFindWidget& widgets);
};

class FreeGoldCtrl : public PageCtrl<FreeGoldView> {
public:
    void OpenUI() override;
    // The car's template id, an int.
    void OpenUIWith(const std::any& argument) override;
    void OnMessage(Message& msg) override;

private:
    void OnShow() override;
    void OnClick(Node& go) override;
    void OnVideo(bool watched);

    int32_t cartpid = 0;
};

}  // namespace game
