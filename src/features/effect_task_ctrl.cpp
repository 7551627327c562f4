/*
 * Shows the tasks that earn an effect, claims the effect, and puts it on or takes it off.
 * OnPreShow asks for the tasks, getTaskInfoSuccess filters the answer into effectList, and OnShow
 * then builds the grid from it. A tap reaches GetAward, which notes the row and sends a request;
 * the widgets change only when the answer comes to OnMessage. Widgets holds the bound rows under
 * their index in effectList.
 */
#include "features/effect_task_ctrl.h"

#include "base/text.h"
#include "core/audio_manager.h"
#include "core/debugger.h"
#include "data/app_data.h"
#include "data/data_manager.h"
#include "data/tables/cells.h"
#include "ui/icons.h"

namespace game {
namespace {

// Throws for an id without a quest row, which getTaskInfoSuccess has already kept out of
// effectList.
const QuestBean& Quest(int taskId) { return DataManager::INSTANCE.questContainer().Get(taskId); }

// The id is what stands before the first colon: "12:1" gives 12. Without a colon the whole text is
// tried, and text that is no number gives no value.
std::optional<int> EffectItemOf(const QuestBean& quest) {
    return text::TryParse<int>(quest.rewardsItem.substr(0, quest.rewardsItem.find(':')));
}

int TargetOf(const QuestBean& quest) {
    switch (QuestGoal{quest.subtype}) {
        case QuestGoal::Videos:
        case QuestGoal::CarLevel:
        case QuestGoal::Stage:
        case QuestGoal::SignIns:
        case QuestGoal::Merges: return cells::ReadTarget(quest.finishparam);
        default: return 0;
    }
}

// The task's label carries its bar and buttons, and the state area those of an owned effect.
void ShowOwned(const ItemWidgets& row, bool owned) {
    SetShown(row.Lbl("task"), !owned);
    row.Obj("state").SetActive(owned);
}

void ShowWorn(const ItemWidgets& row, bool worn) {
    SetShown(row.Sp("up"), !worn);
    SetShown(row.Sp("down"), worn);
}

}  // namespace

void EffectTaskView::Bind(AutoFindWidget& widgets) {
    widgets.Find(task_betgrid, "@_betgrid_task");
    widgets.Find(item_obj, "@_obj_item$");
}

void EffectTaskCtrl::OnPreShow() {
    Request(CSReqSpecialEffectTaskInfoMessage(), MessageType::SCResSpecialEffectTaskInfoMessage);
}

void EffectTaskCtrl::OnShow() {
    PlayDialogSound();
    // Rows bound at an earlier showing would otherwise stay under indexes of the old list.
    Widgets.clear();
    const int rows = static_cast<int>(effectList.size());
    model.task_betgrid->InitGridView(*model.item_obj, Delegate(this, &EffectTaskCtrl::updateItem), rows);
}

void EffectTaskCtrl::OnClick(Node& go) {
    if (go.Name() == "btn_close") CloseUI();
}

void EffectTaskCtrl::OnMessage(Message& msg) {
    EndRequest(msg);
    switch (msg.enumSCId()) {
        case MessageType::SCResSpecialEffectTaskInfoMessage:
            getTaskInfoSuccess(msg.As<SCResSpecialEffectTaskInfoMessage>().taskInfoList);
            return SelfNotiPageShow(mTrans);
        case MessageType::SCResBuySpecialEffectMessage:
            return getTaskAwardSuccess(msg.As<SCResBuySpecialEffectMessage>().taskId);
        case MessageType::SCResSpecialEffectMessage:
            return ChangeStateSuccess(Change{msg.As<SCResSpecialEffectMessage>().type});
        default: return;
    }
}

void EffectTaskCtrl::getTaskInfoSuccess(const std::vector<TaskInfo>& taskInfoList) {
    effectList = taskInfoList;
    std::erase_if(effectList, [](const TaskInfo& task) {
        return TaskType{task.taskType} != TaskType::Effect || !DataManager::INSTANCE.questContainer().Find(task.taskId);
    });
}

void EffectTaskCtrl::updateItem(Node& item) {
    // Items are named from 1 and effectList counts from 0, so item 3 shows effectList[2].
    const int index = RowNumber(item) - 1;
    ItemRefersh(Widgets.Bind(index, item, Delegate(this, &EffectTaskCtrl::GetAward)), effectList.at(index));
}

void EffectTaskCtrl::ItemRefersh(const ItemWidgets& row, const TaskInfo& task) {
    const QuestBean& quest = Quest(task.taskId);
    row.Tex("icon").SetMainTexture(ItemIcon(std::to_string(quest.icon)));
    row.Lbl("name").SetText(quest.name);
    ShowOwned(row, task.isFetch == 1);
    if (task.isFetch == 1) {
        // An item id that could not be read equals no number, so the effect shows as not worn.
        return ShowWorn(row, EffectItemOf(quest) == AppData::GetRoleAttrCount(RoleAttrType::Car_Effect_Id));
    }

    // finishparam holds a price for a Price quest and a target for the goals in TargetOf, so the
    // two branches read it differently.
    const bool forSale = QuestGoal{quest.subtype} == QuestGoal::Price;
    row.Lbl("task").SetText(quest.desc);
    row.Obj("video").SetActive(!forSale);
    SetShown(row.Sp("videoget"), !forSale);
    SetShown(row.Sp("zuanget"), forSale);
    if (!forSale) {
        const bool reached = ShowProgress(row, task.progress, TargetOf(quest), UI_TEXT_TIPS::UI_TIPS_EFFECTTASKPRO);
        SetUsable(row.Sp("videoget"), reached);
    } else if (const auto price = RewardPair::Read(quest.finishparam)) {
        price->Show(row.Sp("gold"), row.Lbl("cost"));
    }
}

void EffectTaskCtrl::GetAward(Node& go) {
    // The buttons sit two levels below the item, whose name is the row number. With 3 tasks only 1
    // to 3 pass, which keeps the indexing below in range.
    const auto number = text::TryParse<int>(go.Parent()->Parent()->Name());
    if (!number || *number < 1 || *number > std::ssize(effectList)) return;
    chooseIndex = *number - 1;
    chooseId = effectList[chooseIndex].taskId;

    if (go.Name() == "@_sp_zuanget" || go.Name() == "@_sp_videoget") {
        return Request(CSReqBuySpecialEffectMessage(chooseId), MessageType::SCResBuySpecialEffectMessage);
    }
    // Any other node of the row that takes taps leaves the worn effect alone.
    if (go.Name() != "@_sp_up" && go.Name() != "@_sp_down") return;
    const auto itemId = EffectItemOf(Quest(chooseId));
    if (!itemId) return Debugger::LogError("配置表 结构不正确！");
    const Change change = go.Name() == "@_sp_up" ? Change::Wear : Change::TakeOff;
    Request(CSReqSpecialEffectMessage(change, *itemId), MessageType::SCResSpecialEffectMessage);
}

void EffectTaskCtrl::getTaskAwardSuccess(int taskId) {
    const auto task = std::ranges::find(effectList, taskId, &TaskInfo::taskId);
    if (task == effectList.end()) return;
    // Kept in effectList too, so that the row still comes out as owned when scrolling binds it
    // again.
    task->isFetch = 1;
    if (const ItemWidgets* row = Widgets.Find(static_cast<int>(task - effectList.begin()))) {
        ShowOwned(*row, true);
        ShowWorn(*row, false);
    } else {
        Debugger::LogError("找不到游戏对象");
    }
    PlayYxSound(AudioConst::Sound_Car_lvup);
    showToast(GainedText(Quest(taskId).name));
}

void EffectTaskCtrl::ChangeStateSuccess(Change type) {
    // Wearing one effect resets the other rows: with rows 0 to 3 bound and 2 chosen, Wear marks 2
    // as worn and 0, 1 and 3 as not. TakeOff changes row 2 alone.
    for (const auto& [index, row] : Widgets) {
        const bool chosen = index == chooseIndex;
        if (row.Item() && (chosen || type == Change::Wear)) ShowWorn(row, chosen && type == Change::Wear);
    }
}

}  // namespace game
