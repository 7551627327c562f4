// The trails a car can wear in a race: earned by tasks or bought, and worn one at a time.
#pragma once

#include <vector>

#include "features/feature_page.h"
#include "net/messages/task/task.h"
#include "ui/better_grid.h"

namespace game {

struct EffectTaskView {
    Ref<UIBetterGrid> task_betgrid;
    Ref<Node> item_obj;

    void Bind(AutoFindWidget& widgets);
};

class EffectTaskCtrl : public PageCtrl<EffectTaskView> {
public:
    void OpenUI() override { OpenPopup("EffectTask/Prefabs/EffectTaskView", UIFormShowType::LuaNotiShow); }
    void OnPreShow() override;
    void OnShow() override;
    void OnClick(Node& go) override;
    void OnMessage(Message& msg) override;

private:
    enum class Change { Wear = 1, TakeOff = 2 };

    void getTaskInfoSuccess(const std::vector<TaskInfo>& taskInfoList);
    void updateItem(Node& item);
    static void ItemRefersh(const ItemWidgets& row, const TaskInfo& task);

    void GetAward(Node& go);
    void getTaskAwardSuccess(int taskId);
    void ChangeStateSuccess(Change type);

    std::vector<TaskInfo> effectList;
    BoundRows Widgets;
    // The row whose button was tapped last, and its task.
    int chooseIndex = 0;
    int chooseId = 0;
};

}  // namespace game
