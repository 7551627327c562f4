// The page over a running race: stage, progress and countdown. It knows the race only through the event bus.
#pragma once

#include "ui/base_ctrl.h"
#include "ui/tweens.h"
#include "widgets/label.h"
#include "widgets/sprite.h"

namespace game {

struct FightView {
    Ref<Label> guanNum_lbl, jindu_lbl;
    Ref<Sprite> timer_sp;

    void Bind(AutoFindWidget& widgets);
};

class FightCtrl : public PageCtrl<FightView> {
public:
    void OpenUI() override;
    void OnPreShow() override;
    void OnShow() override { InitViewValue(); }
    void Close() override;

private:
    static constexpr int TIMECOUNT = 3;

    void InitViewValue();
    void UpdateBattleBattleProgress(int progress);
    void StartBattleDaoJiShi();
    void setTimesp();
    void GameOver();

    int curProgress = 0;
    Ref<CorinTweenAnim> dta;
    int leftTimeSec = 0;
};

}  // namespace game
