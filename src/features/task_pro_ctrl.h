// The reward of one task: as it is, or multiplied for a video.
#pragma once

#include "features/feature_page.h"
#include "net/messages/task/task.h"

namespace game {

struct TaskProView : PrizeOfferView {};

class TaskProCtrl : public PageCtrl<TaskProView> {
public:
    void OpenUI() override { OpenPopup("Task/Prefabs/TaskProView"); }
    // With the TaskInfo to claim.
    void OpenUIWith(const std::any& argument) override;
    void OnShow() override { InitViewValue(); }
    void OnClick(Node& go) override;
    void OnMessage(Message& msg) override;

private:
    void InitViewValue();
    void getTaskAwardMsg(int taskId, FetchType fetchType);

    TaskInfo info;
    int adCost = 0;    // the multiple that a video gives
    int taskcost = 0;  // the multiple of the claim last sent
};

}  // namespace game
