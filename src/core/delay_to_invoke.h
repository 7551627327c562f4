// Actions that run later: after a delay, or once a number of jobs have reported in.
#pragma once

#include <string>
#include <vector>

#include "engine/node.h"
#include "prelude.h"

namespace game {

struct DEvent {
    bool IsTimeOver() const { return delay_time < start_time; }
    void Dispose() { end_func = nullptr; }

    Delegate<> end_func;
    float delay_time = 0;
    float start_time = 0;  // waited so far
    int index = 0;
    std::string page_name;
};

// A scheduler on game time; the shared one is Common::act. An action given with its owner dies with it:
//
//     Common::act->DelayToInvokeNoGcDo({this, [this] { CloseUI(); }}, 0.5f);
class DelayToInvoke : public Component {
public:
    // The node's scheduler. With `manageUpdate` its owner ticks it through OnUpdate, else the engine does.
    static DelayToInvoke& Get(Node& object, bool manageUpdate);

    // Runs on the first tick after more than the delay has gone by; of several due, the newest first. An action that
    // throws is logged and dropped. Returns the index to remove it by.
    int DelayToInvokeNoGcDo(Delegate<> action, float delaySeconds, std::string pageName = {});
    void RemoveDEvent(int index);
    void RemoveDEventByName(std::string_view pageName);

    void Stop() { stopNoGc = true; }
    void Resume() { stopNoGc = false; }
    void OnUpdate(float deltaTime);

    // One-off waits, as routines: these can be neither paused nor removed.
    void DelayToInvokeDo(Delegate<> action, float delaySeconds);
    void DelayFrameToInvokeDo(Delegate<> action);

private:
    void OnFrame() override;
    void UpdateLogic(float deltaTime);

    std::vector<DEvent> event_list;  // by rising index
    bool stopNoGc = false;
    bool manageUpdate = false;
    int EventIndex = 0;
};

// A latch: `countBack` runs at every report, and `callBack` at the last one awaited.
class ActionCallBack {
public:
    ActionCallBack(int count, Delegate<> callBack, Delegate<> countBack = {})
        : count(count), _callBack(std::move(callBack)), _countBack(std::move(countBack)) {}

    int AddCount();
    void AddVoidCount() { AddCount(); }
    // Completes a latch that awaits nothing.
    void Check();

    void setCount(int value) { count = value; }
    void setCallBack(Delegate<> callBack) { _callBack = std::move(callBack); }
    int Count() const { return count; }
    int Index() const { return index; }
    bool IsComplete() const { return complete; }

private:
    void Complete();

    int count;
    int index = 0;
    Delegate<> _callBack;
    Delegate<> _countBack;
    bool complete = false;
};

}  // namespace game
