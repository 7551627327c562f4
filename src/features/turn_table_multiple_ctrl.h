// The prize of a spin. It has been granted already; a video multiplies it.
#pragma once

#include "features/feature_page.h"

namespace game {

struct TurnTableMultipleView : PrizeOfferView {
    Ref<Label> desc_lbl;

    void Bind(AutoFindWidget& widgets);
};

class TurnTableMultipleCtrl : public PageCtrl<TurnTableMultipleView> {
public:
    void OpenUI() override { OpenPopup("TurnTable/Prefabs/TurnTableMultipleView"); }
    // With the LucyturntableBean that was won.
    void OpenUIWith(const std::any& argument) override;
    void OnShow() override;
    void OnClick(Node& go) override;
    void OnMessage(Message& msg) override;

private:
    void showAward(bool multiplied);

    LucyturntableBean bean;
    int adCost = 0;  // the multiple that a video gives
};

}  // namespace game
