/*
 * Runs actions later in two ways: as list entries that count up the time on every tick, or as
 * routines that wait by themselves. ActionCallBack counts reports instead of time. The list stays
 * sorted by index, which UpdateLogic needs to find its place again.
 */
#include "core/delay_to_invoke.h"

#include "engine/time.h"

namespace game {
namespace {

// The action is taken by value so that it lives in the routine's frame across the wait.
Routine RunAfter(Wait wait, Delegate<> action) {
    co_await wait;
    action();
}

}  // namespace

DelayToInvoke& DelayToInvoke::Get(Node& object, bool manageUpdate) {
    DelayToInvoke& scheduler = object.GetOrAdd<DelayToInvoke>();
    scheduler.manageUpdate = manageUpdate;
    return scheduler;
}

int DelayToInvoke::DelayToInvokeNoGcDo(Delegate<> action, float delaySeconds, std::string pageName) {
    event_list.push_back({std::move(action), delaySeconds, 0, ++EventIndex, std::move(pageName)});
    return EventIndex;
}

void DelayToInvoke::RemoveDEvent(int index) {
    std::erase_if(event_list, [=](const DEvent& event) { return event.index == index; });
}

void DelayToInvoke::RemoveDEventByName(std::string_view pageName) {
    // Entries without a name share the empty one, so an empty argument removes nothing.
    if (!pageName.empty()) std::erase_if(event_list, [=](const DEvent& event) { return event.page_name == pageName; });
}

void DelayToInvoke::OnFrame() {
    if (!manageUpdate) UpdateLogic(Time::Delta());
}

void DelayToInvoke::OnUpdate(float deltaTime) {
    if (manageUpdate) UpdateLogic(deltaTime);
}

void DelayToInvoke::UpdateLogic(float deltaTime) {
    if (stopNoGc) return;
    for (auto event = event_list.end(); event != event_list.begin() && Alive();) {
        // Tested before the time is added: with a delay of 0.5 and ticks of 0.2, the entry reaches
        // 0.6 on the third tick and runs on the fourth.
        if (!(--event)->IsTimeOver()) {
            event->start_time += deltaTime;
            continue;
        }
        // Taken off the list before it runs, since the action may change the list and invalidate
        // the iterator.
        const DEvent due = std::move(*event);
        event_list.erase(event);
        Guarded(due.end_func);
        // The action may have added and removed entries: find the place again by its number.
        event = std::ranges::lower_bound(event_list, due.index, {}, &DEvent::index);
    }
}

void DelayToInvoke::DelayToInvokeDo(Delegate<> action, float delaySeconds) {
    StartRoutine(RunAfter(Seconds(delaySeconds), std::move(action)));
}

void DelayToInvoke::DelayFrameToInvokeDo(Delegate<> action) { StartRoutine(RunAfter(NextFrame(), std::move(action))); }

int ActionCallBack::AddCount() {
    const int reported = ++index;
    _countBack();
    // Compared for equality, so reports beyond the count don't complete the latch again.
    if (reported == count) Complete();
    return reported;
}

void ActionCallBack::Check() {
    if (count == 0) Complete();
}

void ActionCallBack::Complete() {
    if (!_callBack) return;
    complete = true;
    _callBack();
}

}  // namespace game
