// The result of a race and its gold, taken plainly or multiplied by a video. Opened with the progress, 0 to 100.
#pragma once

#include "data/money.h"
#include "net/messages/common.h"
#include "ui/base_ctrl.h"
#include "widgets/label.h"
#include "widgets/sprite.h"

namespace game {

struct GameOverView {
    Ref<Label> guanNum_lbl, result_lbl, getmoney_lbl;
    Ref<Sprite> gold_sp, doubleget_sp;

    void Bind(AutoFindWidget& widgets);
};

class GameOverCtrl : public PageCtrl<GameOverView> {
public:
    void OpenUI() override;
    void OpenUIWith(const std::any& raceProgress) override;
    void OnShow() override;
    void OnClick(Node& go) override;
    void OnMessage(Message& msg) override;
    void Close() override;

private:
    void InitViewValue();
    void OnVideo(bool completed) { SendCSReqStageRewardFetchMessage(completed ? FetchType::Video : FetchType::Plain); }
    void SendCSReqStageRewardFetchMessage(FetchType type);

    int progress = 0;
    int32_t carTplId = 0;
    int32_t stageid = 0;
    Money get_money;
    FetchType fetchType = FetchType::Plain;
};

}  // namespace game
