// The popup that says a call has failed, and offers to try again.
#pragma once

#include "ui/base_ctrl.h"
#include "widgets/label.h"

namespace game {

// What the popup is opened with.
struct NetFaildParm {
    std::string errorCode;  // one of HttpConst's error words
    Delegate<> action;      // the retry
};

struct NetFailedView {
    Ref<Label> title_lbl, content_lbl;
    void Bind(AutoFindWidget& widgets);
};

class NetFailedCtrl : public PageCtrl<NetFailedView> {
public:
    void OpenUI() override { OpenPopup("Login/Prefabs/NetFailedView"); }
    void OpenUIWith(const std::any& argument) override;
    void OnShow() override { InitViewValue(); }
    void OnClick(Node& go) override;
    void Close() override;

private:
    void InitViewValue();

    std::string errorCode;
    Delegate<> action;
    bool retrying_ = false;
};

}  // namespace game
