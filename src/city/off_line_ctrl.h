// The popup that hands over what the cars earned while the game was closed.
#pragma once

#include "net/messages/common.h"
#include "ui/base_ctrl.h"
#include "widgets/label.h"
#include "widgets/sprite.h"

namespace game {

struct OffLineView {
    Ref<Label> offget_lbl, add_lbl, spendget_lbl, offtime_lbl;
    Ref<Sprite> spendget_sp, doubleget_sp;

    void Bind(AutoFindWidget& widgets);
};

class OffLineCtrl : public PageCtrl<OffLineView> {
public:
    void OpenUI() override;
    void FetchAhead() override;
    void OnMessage(Message& msg) override;

private:
    void OnShow() override;
    void OnClick(Node& go) override;
    void Close() override;

    void GetAward(FetchType fetchType);
};

}  // namespace game
