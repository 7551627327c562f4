/*
 * Offers the reward of the task held in info and claims it plainly or after a video. OpenUIWith
 * stores the task before the page opens, since InitViewValue reads it on showing. The multiple is
 * noted when the request goes out; the reply closes the page and broadcasts that number, on which
 * TaskCtrl marks the task.
 */
#include "features/task_pro_ctrl.h"

#include "core/event_manager.h"
#include "data/app_data.h"
#include "data/data_manager.h"
#include "ui/icons.h"

namespace game {

void TaskProCtrl::OpenUIWith(const std::any& argument) {
    // Throws std::bad_any_cast if the argument holds anything but a TaskInfo.
    info = std::any_cast<TaskInfo>(argument);
    OpenUI();
}

void TaskProCtrl::InitViewValue() {
    // Read before the early return, because a video claim uses it even when there is no reward to
    // display.
    adCost = GlobalNumber(GlobalType::TaskAwardMore);
    const QuestBean* quest = DataManager::INSTANCE.questContainer().Find(info.taskId);
    const auto reward = quest ? RewardPair::Of(*quest) : std::nullopt;
    if (!reward) return;
    model.ShowMultiple(adCost);
    model.num_lbl->SetText(fmt::format(UI_TEXT_TIPS::UI_TIPS_TASKNUM, reward->amount, adCost));
    model.gold_tex->SetMainTexture(ItemIcon(AppData::GetMonTexName(reward->Currency()) + UI_TEXT_TIPS::UI_TEX_BIG));
}

void TaskProCtrl::OnClick(Node& go) {
    if (go.Name() == "btn_close") CloseUI();
    if (go.Name() == "btn_get") getTaskAwardMsg(info.taskId, FetchType::Plain);
    if (go.Name() == "btn_doubleget") AfterVideo(this, [this] { getTaskAwardMsg(info.taskId, FetchType::Video); });
}

void TaskProCtrl::getTaskAwardMsg(int taskId, FetchType fetchType) {
    taskcost = fetchType == FetchType::Plain ? 1 : adCost;
    Request(CSReqTaskRewardFetchMessage(taskId, fetchType), MessageType::SCResTaskRewardFetchMessage);
}

void TaskProCtrl::OnMessage(Message& msg) {
    EndRequest(msg);
    CloseUI();
    EventManager::Brocast(EventConst::EVENT_TASKAWARD, taskcost);
}

}  // namespace game
