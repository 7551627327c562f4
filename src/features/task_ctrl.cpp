/*
 * Shows the two task lists and starts the claiming of a reward. OnPreShow subscribes to the events
 * and asks the server for the tasks; the reply fills both lists before the page is announced, and
 * OnShow builds the rows of the daily tab. The grid calls updateItem for a row, and that row's
 * button calls GetAward, which remembers the task and opens the page that sends the claim. The
 * award event later brings back the multiple, and the task is marked as claimed.
 */
#include "features/task_ctrl.h"

#include "core/audio_manager.h"
#include "core/event_manager.h"
#include "data/app_data.h"
#include "data/data_manager.h"
#include "data/tables/cells.h"
#include "ui/effect_model.h"
#include "ui/tweens.h"

namespace game {
namespace {

const QuestBean& QuestOf(const TaskInfo& task) { return DataManager::INSTANCE.questContainer().Get(task.taskId); }

// What can be claimed comes first, and what has been claimed last.
auto AchievementOrder(const TaskInfo& task) {
    // False sorts before true: a claimable task may give (0, false, 7), an unfinished one (0,
    // true, 3) and a claimed one (1, false, 1), and they come out in that order.
    return std::tuple(task.isFetch, task.progress < cells::ReadTarget(QuestOf(task).finishparam), task.taskId);
}

void ShowClaimed(const ItemWidgets& row, bool claimed) {
    SetShown(row.Sp("get"), !claimed);
    SetShown(row.Lbl("geted"), claimed);
}

}  // namespace

void TaskView::Bind(AutoFindWidget& widgets) {
    widgets.Find(banner_sp, "@_sp_banner");
    widgets.Find(task_betgrid, "@_betgrid_task");
    widgets.Find(item_obj, "@_obj_item$");
    widgets.Find(subType_1_tog, "@_tog_subType_1");
    widgets.Find(subType_2_tog, "@_tog_subType_2");
    widgets.Find(gold_lbl, "@_lbl_gold");
    widgets.Find(diamond_lbl, "@_lbl_diamond");
    widgets.Find(sudu_lbl, "@_lbl_sudu");
}

void TaskCtrl::OnPreShow() {
    EventManager::AddListener(EventConst::EVENT_GOLDCAHNGE, Delegate(this, &TaskCtrl::goldRefresh));
    EventManager::AddListener(EventConst::EVENT_TASKAWARD, Delegate(this, &TaskCtrl::GetAwardInfo));
    Request(CSReqTaskInfoMessage(), MessageType::SCResTaskInfoMessage);
}

void TaskCtrl::OnMessage(Message& msg) {
    EndRequest(msg);
    getTaskInfoSuccess(msg.As<SCResTaskInfoMessage>().taskInfoList);
    SelfNotiPageShow(mTrans);
}

void TaskCtrl::OnShow() {
    PlayDialogSound();
    goldRefresh({});
    model.subType_1_tog->SetValue(true);
    model.subType_2_tog->SetValue(false);
    InitList(TaskType::Day);
    ShowPageBanner(*model.banner_sp);
}

void TaskCtrl::Close() {
    dayInfoList.clear();
    achieveList.clear();
    Widgets.clear();
    EventManager::RemoveListener(EventConst::EVENT_GOLDCAHNGE, Delegate(this, &TaskCtrl::goldRefresh));
    EventManager::RemoveListener(EventConst::EVENT_TASKAWARD, Delegate(this, &TaskCtrl::GetAwardInfo));
}

void TaskCtrl::OnClick(Node& go) {
    if (go.Name() == "btn_close") CloseUI();
    // A tap on the tab already open would otherwise rebuild its list.
    if (go.Name() == "@_tog_subType_1" && nowSub != TaskType::Day) InitList(TaskType::Day);
    if (go.Name() == "@_tog_subType_2" && nowSub != TaskType::Achieve) InitList(TaskType::Achieve);
}

void TaskCtrl::getTaskInfoSuccess(const std::vector<TaskInfo>& taskInfoList) {
    dayInfoList.clear();
    achieveList.clear();
    for (const TaskInfo& task : taskInfoList) {
        // Later steps take the quest row by reference through QuestOf, the sort below included, so
        // a task without one is dropped here.
        if (!DataManager::INSTANCE.questContainer().Find(task.taskId)) continue;
        if (TaskType{task.taskType} == TaskType::Day) dayInfoList.push_back(task);
        if (TaskType{task.taskType} == TaskType::Achieve) achieveList.push_back(task);
    }
    std::ranges::sort(achieveList, {}, AchievementOrder);
}

void TaskCtrl::InitList(TaskType type) {
    // nowList() depends on nowSub, so this comes before the count. The bound rows are dropped
    // because their indices belong to the list shown before.
    nowSub = type;
    Widgets.clear();
    const int rows = static_cast<int>(nowList().size());
    model.task_betgrid->InitGridView(*model.item_obj, Delegate(this, &TaskCtrl::updateItem), rows);
}

void TaskCtrl::updateItem(Node& item) {
    // Rows are numbered from 1, list entries from 0.
    const int index = RowNumber(item) - 1;
    // A list that is still gliding asks for rows after the page has closed.
    if (index >= std::ssize(nowList())) return;
    ItemRefersh(Widgets.Bind(index, item, Delegate(this, &TaskCtrl::GetAward)), nowList()[index]);
}

void TaskCtrl::ItemRefersh(const ItemWidgets& row, const TaskInfo& task) const {
    const QuestBean& quest = QuestOf(task);
    row.Sp("icon").SetSpriteName(fmt::format("{}{}", nowSub == TaskType::Day ? "renwu" : "chengjiu", quest.icon));
    row.Lbl("task").SetText(quest.name);
    row.Lbl("desc").SetText(quest.desc);
    const int target = cells::ReadTarget(quest.finishparam);
    SetUsable(row.Sp("get"), ShowProgress(row, task.progress, target, UI_TEXT_TIPS::UI_TIPS_TASKPRO));
    ShowClaimed(row, task.isFetch == 1);
    if (const auto reward = RewardPair::Of(quest)) reward->Show(row.Sp("gold"), row.Lbl("cost"));
}

void TaskCtrl::GetAward(Node& go) {
    if (go.Name() != "@_sp_get") return;
    const TaskInfo task = nowList().at(RowNumber(*go.Parent()) - 1);
    // Kept for GetAwardInfo, since the award event names no task.
    chooseId = task.taskId;
    EnterPageView("TaskProView", task);
}

void TaskCtrl::getTaskAwardSuccess(int taskId, int multiple) {
    const auto task = std::ranges::find(nowList(), taskId, &TaskInfo::taskId);
    if (task == nowList().end()) return;
    // The entry is changed as well as the row, so a row that is bound again later still shows the
    // claim. The list keeps its order until the next task reply.
    task->isFetch = 1;
    if (const ItemWidgets* row = Widgets.Find(static_cast<int>(task - nowList().begin()))) ShowClaimed(*row, true);

    const auto reward = RewardPair::Of(QuestOf(*task));
    // A missing reward counts as not gold: the second effect plays, and no toast follows.
    const bool isGold = reward && reward->Currency() == MoneyType::Gold;
    PlayYxSound(AudioConst::Sound_Car_lvup);
    EffectModel::Instance().PlayEffect(isGold ? "Ui_jingbihuode_eff" : "Ui_zuanshihuode_eff", mTrans);
    if (!reward) return;
    Money amount(reward->amount);
    // A reward of 500 with a multiple of 3 makes 1500.
    amount *= multiple;
    showToast(GainedText(AppData::GetMoenyName(reward->Currency()), amount.getStringValue()));
}

void TaskCtrl::goldRefresh(MessageType changedBy) {
    const auto pop = [](Label& label) {
        PlayYxSound(AudioConst::Sound_Get_gold);
        label.GetNode().Get<CorinTweenAnim>()->Reset();
    };
    // Only the label of the currency that the message names pops. The texts below are written anew
    // whatever the cause, so OnShow can fill them with an empty type.
    if (changedBy == MessageType::SCResRoleResourceChangeMessage) pop(*model.diamond_lbl);
    if (changedBy == MessageType::SCResRoleMoneyChangeMessage) pop(*model.gold_lbl);
    model.gold_lbl->SetText(AppData::CurGoldMoney.Tips());
    model.diamond_lbl->SetText(std::to_string(AppData::CrystalNum));
    model.sudu_lbl->SetText(fmt::format(UI_TEXT_TIPS::UI_TIPS_GOLDSPEED, AppData::CurGoldMoneyOutput.Tips()));
}

}  // namespace game
