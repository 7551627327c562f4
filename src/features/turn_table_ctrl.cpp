/*
 * Runs the prize wheel: lays out the prizes, counts down to the next free spin and animates the
 * light. The page reply sets the free spins and the countdown before the page is announced. A spin
 * goes from OnClick through GetAwardMsg to the server, and the reply reaches StartLight, which
 * sets the slot to stop on and locks the input. FrameUpDate then moves the light one slot a call
 * until StopLight frees the input and the prize page opens. Close ends a spin still running.
 */
#include "features/turn_table_ctrl.h"

#include "base/text.h"
#include "core/audio_manager.h"
#include "core/debugger.h"
#include "core/my_tools.h"
#include "data/app_data.h"
#include "data/data_manager.h"
#include "net/messages/turntable/turntable.h"
#include "resources/resource_manager.h"
#include "ui/icons.h"

namespace game {

std::shared_ptr<Texture> PrizeIcon(const LucyturntableBean& prize) {
    if (const auto money = RewardPair::Read(prize.resRewards))
        return ItemIcon(AppData::GetMonTexName(money->Currency()));
    const std::string& cell = prize.itemReward.empty() ? prize.buffReward : prize.itemReward;
    // The id is the part before the colon: "12:3" gives 12, and so does a plain "12", as substr
    // takes the whole cell when find meets no colon.
    const auto id = text::TryParse<int>(cell.substr(0, cell.find(':')));
    const ItemBean* item = id ? DataManager::INSTANCE.itemContainer().Find(*id) : nullptr;
    if (!item) return nullptr;
    if (ItemKind{item->type} != ItemKind::Car) return ItemIcon(item->iconUrl);
    return Common::res->GetSharedSmallIcon("common_icon_car", item->iconUrl);
}

void TurnTableView::Bind(AutoFindWidget& widgets) {
    widgets.Find(award_obj, "@_obj_award");
    widgets.Find(item_obj, "@_obj_item$");
    for (int slot = 0; slot < turnNum; ++slot) widgets.Find(turn_sp[slot], fmt::format("@_sp_turn{}", slot + 1));
    widgets.Find(banner_sp, "@_sp_banner");
    widgets.Find(spendget_sp, "@_sp_spendget");
    widgets.Find(time_lbl, "@_lbl_time");
    widgets.Find(count_lbl, "@_lbl_count");
    widgets.Find(spendget_lbl, "@_lbl_spendget");
}

void TurnTableCtrl::OnPreShow() { Request(CSReqGetLuckyTurnPageMessage(), MessageType::SCResGetLuckyTurnPageMessage); }

void TurnTableCtrl::OnMessage(Message& msg) {
    EndRequest(msg);
    if (msg.enumSCId() == MessageType::SCResLuckyTurnRewardMessage) {
        return StartLight(msg.As<SCResLuckyTurnRewardMessage>().turnId);
    }
    const auto& page = msg.As<SCResGetLuckyTurnPageMessage>();
    freeCount = page.freeCount;
    // Turns the server's moment into seconds left: 1000 at a server time of 940 gives 60. A moment
    // gone by gives a negative number, which InitFreeTime replaces with the full wait.
    restoreTime = page.restoreTime - AppData::ServerTimeNow();
    SelfNotiPageShow(mTrans);
}

void TurnTableCtrl::OnShow() {
    PlayDialogSound();
    InitViewValue();
    ShowPageBanner(*model.banner_sp);
}

void TurnTableCtrl::Close() {
    StopLight();
    // The null left in timer tells StartLight that the page has closed.
    Common::timerManager->RemoveTimerEvent(std::exchange(timer, nullptr));
}

void TurnTableCtrl::OnClick(Node& go) {
    // The lock is shared, and a refusal of some other request lifts it early.
    if (isTurn) return;
    if (go.Name() == "btn_close") CloseUI();
    if (go.Name() == "btn_introduce") EnterPageView("TurnTableProView");
    if (go.Name() == "btn_spendget") GetAwardMsg(Payment::Crystal);
    if (go.Name() != "btn_doubleget") return;
    if (freeCount <= 0) return showToast(UI_TEXT_TIPS::UI_TIPS_TURNOCOUNT);
    AfterVideo(this, [this] { GetAwardMsg(Payment::Video); });
}

void TurnTableCtrl::InitViewValue() {
    freeMaxCount = GlobalNumber(GlobalType::TurnFreeTime);
    FreeMaxCD = GlobalNumber(GlobalType::TurnFreeCD);
    // Dropping the old timer keeps a second showing from counting down twice as fast.
    Common::timerManager->RemoveTimerEvent(timer);
    timer = std::make_shared<TimerInfo>("TurnTable", this);
    Common::timerManager->AddTimerEvent(timer);
    InitTurn();
    InitFreeTime();
    InitSpend();
}

void TurnTableCtrl::InitTurn() {
    nowIndex = 0;
    setTurnLight(0);
    // Sorted in the table itself, so that the rules list the prizes in the wheel's order.
    std::vector<LucyturntableBean>& prizes = DataManager::INSTANCE.lucyturntableContainer().list();
    std::ranges::stable_sort(prizes, {}, &LucyturntableBean::idx);
    TurnList.assign(prizes.begin(), prizes.begin() + std::min<size_t>(prizes.size(), model.turnNum));

    MyTools::DestroyChildren(model.award_obj);
    for (int i = 0; i < std::ssize(TurnList); ++i) {
        const ItemWidgets slot = AddItem(*model.item_obj, *model.award_obj, i);
        // Slots lie 60 degrees apart. Indices 2 to 4 are turned by -120, -180 and -240, which
        // would leave the text upside down, so their labels get another half turn.
        const bool upsideDown = i >= 2 && i <= 4;
        slot.Item()->SetLocalEulerAngles({0, 0, -60 * i});
        slot.Lbl("award").SetText(TurnList[i].name);
        slot.Lbl("award").GetNode().SetLocalEulerAngles({0, 0, upsideDown ? 180 : 0});
        slot.Tex("award").SetMainTexture(PrizeIcon(TurnList[i]));
    }
}

void TurnTableCtrl::InitFreeTime() {
    if (restoreTime < 0) restoreTime = FreeMaxCD;
    model.time_lbl->SetText(fmt::format(UI_TEXT_TIPS::UI_TIPS_TURNTIME, freeCount, freeMaxCount));
    model.count_lbl->SetText(fmt::format(UI_TEXT_TIPS::UI_TIPS_TURNBACKTIME, UI_TEXT_TIPS::SecondToHMS(restoreTime)));
}

void TurnTableCtrl::InitSpend() {
    const auto price = TierPrice(GlobalType::TurnSpend, AppData::GetRoleAttrCount(RoleAttrType::TurnTableCount));
    if (!price) return;
    price->Show(*model.spendget_sp, *model.spendget_lbl);
    turnTableCost = text::TryParse<int>(price->amount).value_or(0);
}

void TurnTableCtrl::TimerUpdate() {
    // With all free spins in hand nothing counts down. Otherwise a countdown at 1 reaches 0 here,
    // which adds a spin and starts the next full wait.
    if (freeCount >= freeMaxCount) return;
    if (--restoreTime <= 0) {
        ++freeCount;
        restoreTime = FreeMaxCD;
    }
    InitFreeTime();
}

void TurnTableCtrl::GetAwardMsg(Payment type) {
    // StartLight takes off a free spin by this flag, as only the prize is read from the reply.
    isFree = type == Payment::Video;
    if (!isFree && AppData::CrystalNum < turnTableCost) return showToast(UI_TEXT_TIPS::UI_TIPS_CRYNOTENOUGH);
    Request(CSReqLuckyTurnRewardMessage(type), MessageType::SCResLuckyTurnRewardMessage);
}

void TurnTableCtrl::StartLight(int turnId) {
    // On a page that has closed meanwhile the light would never stop, nor give its lock back.
    if (!timer) return;
    if (isFree) --freeCount;
    PlayDialogSound();
    InitSpend();
    const LucyturntableBean* prize = DataManager::INSTANCE.lucyturntableContainer().Find(turnId);
    if (!prize || prize->idx < 1 || prize->idx > std::ssize(TurnList)) {
        return Debugger::LogError(fmt::format("the prize {} is not on the wheel", turnId));
    }
    // The idx is both the light to stop on and the place in TurnList: 4 lights slot 4 and reads
    // entry 3. The two agree while the sorted idx values run from 1 without gaps.
    endIndex = prize->idx;
    if (!std::exchange(isTurn, true)) Common::uiManager->lockEvent(1);
}

void TurnTableCtrl::StopLight() {
    // Gives back only a lock that StartLight took, so Close may call this with no spin running.
    if (std::exchange(isTurn, false)) Common::uiManager->unlockEvent(1);
    circle = 1;
    endIndex = -1;
    nowIndex = 0;
}

void TurnTableCtrl::FrameUpDate() {
    if (!isTurn) return;
    setTurnLight(nowIndex);
    // The first lap never stops. For endIndex 3 the calls show light 0, then 1 to 6, then 1, 2 and
    // 3 with circle at 2, and the tenth call ends the spin.
    if (nowIndex == endIndex && circle > 1) {
        // Copied out first, since StopLight sets endIndex to -1.
        const LucyturntableBean prize = TurnList[endIndex - 1];
        StopLight();
        PlayYxSound(AudioConst::Sound_Car_lvup);
        EnterPageView("TurnTableMultipleView", prize);
    } else if (++nowIndex > model.turnNum) {
        nowIndex = 1;
        ++circle;
    }
}

void TurnTableCtrl::setTurnLight(int light) {
    for (int slot = 0; slot < model.turnNum; ++slot) SetShown(*model.turn_sp[slot], slot + 1 == light);
}

}  // namespace game
