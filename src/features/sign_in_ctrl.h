// The seven-day sign-in. A video signs one day more.
#pragma once

#include <vector>

#include "features/feature_page.h"
#include "widgets/layout.h"

namespace game {

struct SignInView {
    Ref<Grid> shop_grid;
    Ref<Node> item_obj, get_obj, geted_obj;
    Ref<Sprite> get_sp, doubleget_sp, banner_sp;
    Ref<Label> day_lbl;  // on the panel of the seventh day, which holds the same tags as a slot

    void Bind(AutoFindWidget& widgets);
};

class SignInCtrl : public PageCtrl<SignInView> {
public:
    void OpenUI() override;
    void OnShow() override;
    void OnClick(Node& go) override;
    void OnMessage(Message& msg) override;
    void Close() override { EnterPageView("GuideView"); }
    void Destroy() override { SiginDic.clear(); }

private:
    static constexpr int SiginCount = 6;  // days with a slot

    void configInit();
    void dataInit();
    void SiginListInit();
    void refreshList();
    void RefreshEndDay();
    void ShowDay(const ItemWidgets& widgets, int day) const;

    void Signin(FetchType type);
    void SigninAnother();
    void signinSuccess(int checkinTplId, FetchType fetchType);
    void AnnounceReward(const CheckinBean& day, FetchType fetchType);
    // Days count from 0; null past the end of the group.
    const CheckinBean* RowOfDay(int day) const;

    std::vector<ItemWidgets> SiginDic;
    std::map<int, std::vector<CheckinBean>> SigninConfig;
    std::vector<CheckinBean> SigninGroup;
    bool isSigin = false;       // today
    bool isVideoSigin = false;  // today, so that the video is not offered again
    int siginDay = 0;      // days signed in this group
    int siginGroupNum = 0;
    bool isAllSign = false;
    // Neither is reset by a new showing or a new login.
    static inline bool isSignTwoDay = false;
    static inline int freeMoney = 0;  // the first day's amount, which the second day's toast includes
};

}  // namespace game
