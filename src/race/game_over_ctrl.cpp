/*
 * Shows how a race ended and claims its gold from the server. The progress is stored before the
 * page opens, and InitViewValue derives the result and the gold from it. A button or the end of a
 * video sends the request, and the reply leads back to the city. The amount worked out here is for
 * display: the request carries the stage, fetch type, progress and car.
 */
#include "race/game_over_ctrl.h"

#include "ads/ad_main.h"
#include "core/audio_manager.h"
#include "core/debugger.h"
#include "core/event_manager.h"
#include "data/app_data.h"
#include "data/data_manager.h"
#include "data/tables/cells.h"
#include "data/tables/stage_reward.h"
#include "net/messages/stage/stage.h"
#include "race/race_exit.h"
#include "race/race_rules.h"
#include "ui/page_rules.h"

namespace game {
namespace {

constexpr int kGuideStepAfterRace = 1201;
constexpr Color kWonColor = Color::FromHex(0xFFD23FFF), kLostColor = Color::FromHex(0xC5CFE2FF);

// At least 1, so that a table value of 0 does not turn the gold in the toast into nothing.
int VideoMultiple() { return std::max(GlobalNumber(GlobalType::GuanKaJieSuan_get_Beishu), 1); }

}  // namespace

void GameOverView::Bind(AutoFindWidget& widgets) {
    widgets.Find(guanNum_lbl, "@_lbl_guanNum");
    widgets.Find(result_lbl, "@_lbl_result");
    widgets.Find(getmoney_lbl, "@_lbl_getmoney");
    widgets.Find(gold_sp, "@_sp_gold");
    widgets.Find(doubleget_sp, "@_sp_doubleget");
}

void GameOverCtrl::OpenUI() {
    Common::uiManager->OpenUI("GameOver/Prefabs/GameOverView", UIFormType::PopUp, UIFormShowMode::ReverseChange,
                              UIFormLucenyType::Pentrate);
    PlayDialogSound();
}

void GameOverCtrl::OpenUIWith(const std::any& raceProgress) {
    // The caller must pass exactly an int, as any_cast throws for another type. It is stored
    // before OpenUI because OnShow reads it.
    progress = std::any_cast<int>(raceProgress);
    OpenUI();
}

void GameOverCtrl::OnShow() {
    InitViewValue();
    LoadAdByType(AdPlayType::Banner);
}

void GameOverCtrl::InitViewValue() {
    stageid = AppData::TongGuanMaxLevel();
    carTplId = AppData::GetCarIdByLevel(AppData::selectCarLevel);
    // A win needs exactly the finish value; a race that stopped at 99 is shown as lost.
    const bool won = progress == BattleDefine::kFinished;
    model.guanNum_lbl->SetText(fmt::format("第 {0} 关", stageid));
    model.result_lbl->SetText(won ? "成功" : "失败");
    model.result_lbl->SetColor(won ? kWonColor : kLostColor);

    const CarBean* car = DataManager::INSTANCE.carContainer().Find(carTplId);
    const StageBean* stage = DataManager::INSTANCE.stageContainer().Find(stageid);
    if (!car || !stage) Debugger::LogError(fmt::format("stage {} with car {} has no reward", stageid, carTplId));
    // With a row missing the gold is zero, but the page still opens and its buttons work.
    get_money =
        car && stage ? StageReward(cells::ReadAmount(car->outputMoney).value, progress, stage->rewardMoney) : Money();
    model.getmoney_lbl->SetText(fmt::format("金币x{0}", get_money.Tips()));
}

void GameOverCtrl::OnClick(Node& go) {
    if (go.Name() == "btn_get") SendCSReqStageRewardFetchMessage(FetchType::Plain);
    // The request waits for OnVideo, which falls back to the plain fetch if the video was not
    // completed.
    if (go.Name() == "btn_doubleget") LoadAdByType(AdPlayType::RewardVideo, Delegate(this, &GameOverCtrl::OnVideo));
}

void GameOverCtrl::SendCSReqStageRewardFetchMessage(FetchType type) {
    // The server would refuse a stage that does not exist for ever, and this page has no other way out.
    if (!DataManager::INSTANCE.stageContainer().Find(stageid)) return ReturnToCity();
    // Kept for OnMessage, which picks the multiple by it. The progress of 0 to 100 fits the
    // uint8_t of the message.
    fetchType = type;
    Request(CSReqStageRewardFetchMessage(stageid, fetchType, static_cast<uint8_t>(progress), carTplId),
            MessageType::SCResStageRewardFetchMessage);
}

void GameOverCtrl::OnMessage(Message& msg) {
    ReturnToCity();
    EndRequest(msg);
    // Multiplied once the reply is in: with a multiple of 3, 200 gold shows as 600 after a video
    // and as 200 after a plain fetch.
    get_money *= fetchType == FetchType::Plain ? 1 : VideoMultiple();
    showToast("获得金币x" + get_money.Tips());
    PlayYxSound(AudioConst::Sound_Get_gold);
    EventManager::Brocast(EventConst::EVENT_GUIDEFRAME, kGuideStepAfterRace);
}

void GameOverCtrl::Close() {
    PlayYxSound(AudioConst::Sound_Car_lvup);
    AdMain::Instance().CloseBanner();
}

}  // namespace game
