// The loading page: fetches the role's data, the ad configuration and the common resources, and opens the main city.
#pragma once

#include <optional>

#include "net/messages/login/login.h"
#include "ui/base_ctrl.h"
#include "widgets/controls.h"
#include "widgets/label.h"

namespace game {

struct LoadingView {
    Ref<Label> jindu_lbl;
    Ref<Slider> jindu_slider;
    Ref<Node> failed_obj;
    void Bind(AutoFindWidget& widgets);
};

class LoadingCtrl : public PageCtrl<LoadingView> {
public:
    void OpenUI() override { ShowLoadingPageView(kTemplate); }
    void FetchAhead() override { Common::uiManager->FetchTemplate(kTemplate); }
    void OpenUIWith(const std::any& argument) override;
    void OnPreShow() override;
    void OnShow() override { InitViewValue(); }
    void OnClick(Node& go) override;
    void Close() override { RemoveListener(); }

private:
    static constexpr const char* kTemplate = "Loading/Prefabs/LoadingView";

    void InitViewValue();
    static Routine Loading(Ref<LoadingCtrl> self);
    void ShowNextStep();
    void setJinDu();
    void AddtoProgress(int value);

    void AddListener();
    void RemoveListener();
    void SendCSReqRoleInfoMessage();
    void ResRoleInfoEnd();
    void OnRefused();
    void LoadAdCpaInfo();
    void OnAdCpaInfo(const std::string& result);
    void preLoadRes();

    std::optional<GCResRoleLoginSuccessMessage> roleLoginSuccess;
    bool awaitsRole_ = false;
    int toProgress = 0;   // how far the work is
    int curProgress = 0;  // what is shown, catching up a step a frame
};

}  // namespace game
