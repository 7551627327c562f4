// The daily tasks and the achievements, under two tabs.
#pragma once

#include <vector>

#include "features/feature_page.h"
#include "net/messages/task/task.h"
#include "ui/better_grid.h"

namespace game {

struct TaskView {
    Ref<Sprite> banner_sp;
    Ref<UIBetterGrid> task_betgrid;
    Ref<Node> item_obj;
    Ref<Toggle> subType_1_tog, subType_2_tog;
    Ref<Label> gold_lbl, diamond_lbl, sudu_lbl;

    void Bind(AutoFindWidget& widgets);
};

class TaskCtrl : public PageCtrl<TaskView> {
public:
    void OpenUI() override { OpenPopup("Task/Prefabs/TaskView", UIFormShowType::LuaNotiShow); }
    void OnPreShow() override;
    void OnShow() override;
    void OnClick(Node& go) override;
    void OnMessage(Message& msg) override;
    void Close() override;

private:
    void getTaskInfoSuccess(const std::vector<TaskInfo>& taskInfoList);
    void InitList(TaskType type);
    void updateItem(Node& item);
    void ItemRefersh(const ItemWidgets& row, const TaskInfo& task) const;

    void GetAward(Node& go);
    // The award event carries only the multiple, so the task comes from chooseId, which GetAward
    // sets.
    void GetAwardInfo(int multiple) { getTaskAwardSuccess(chooseId, multiple); }
    void getTaskAwardSuccess(int taskId, int multiple);
    void goldRefresh(MessageType changedBy);

    // A reference to the stored list, so getTaskAwardSuccess can mark an entry in place. The
    // result changes with nowSub.
    std::vector<TaskInfo>& nowList() { return nowSub == TaskType::Day ? dayInfoList : achieveList; }

    TaskType nowSub = TaskType::Day;
    // Filled by getTaskInfoSuccess; the achievements are sorted there, while the daily tasks stay
    // in the server's order.
    std::vector<TaskInfo> dayInfoList, achieveList;
    // Keyed by index in nowList(), so InitList empties it whenever the tab changes.
    BoundRows Widgets;
    int chooseId = 0;  // the task being claimed
};

}  // namespace game
