// The lucky wheel. The server draws the prize; a light then runs round the slots and stops on it.
#pragma once

#include <array>
#include <vector>

#include "core/timer_manager.h"
#include "features/feature_page.h"

namespace game {

struct TurnTableView {
    static constexpr int turnNum = 6;

    Ref<Node> award_obj, item_obj;
    std::array<Ref<Sprite>, turnNum> turn_sp;
    Ref<Sprite> banner_sp, spendget_sp;
    Ref<Label> time_lbl, count_lbl, spendget_lbl;

    void Bind(AutoFindWidget& widgets);
};

std::shared_ptr<Texture> PrizeIcon(const LucyturntableBean& prize);

class TurnTableCtrl : public PageCtrl<TurnTableView>, public ITimerBehaviour {
public:
    void OpenUI() override { OpenPopup("TurnTable/Prefabs/TurnTableView", UIFormShowType::LuaNotiShow); }
    void OnPreShow() override;
    void OnShow() override;
    void OnClick(Node& go) override;
    void OnMessage(Message& msg) override;
    void Close() override;

    void TimerUpdate() override;
    void FrameUpDate() override;

private:
    void InitViewValue();
    void InitTurn();
    void InitFreeTime();
    void InitSpend();

    void GetAwardMsg(Payment type);
    void StartLight(int turnId);
    void StopLight();
    // Lights count from 1; 0 shows none.
    void setTurnLight(int light);

    int freeCount = 0, freeMaxCount = 0;
    int restoreTime = 0, FreeMaxCD = 0;  // seconds to the next free spin, and from one to the next
    int turnTableCost = 0;
    bool isFree = false;  // the spin last asked for
    std::vector<LucyturntableBean> TurnList;
    std::shared_ptr<TimerInfo> timer;  // while the page shows

    bool isTurn = false;
    int endIndex = -1, nowIndex = 0;
    int circle = 1;
    int totle_circle = 0;  // spare
};

}  // namespace game
