#include "core/timer_manager.h"

#include "core/constants.h"

namespace game {

void TimerManager::OnFirstFrame() {
    StartTimer(AppConst::TimerInterval);
    StartFrameTimer(AppConst::TimerFrameInterval);
}

void TimerManager::Start(void (TimerManager::*run)(), float period) {
    interval = period;
    Repeat(Delegate(this, run), 0, period);
}

void TimerManager::AddTimerEvent(const Entry& info) {
    if (info && std::ranges::count(objects, info) == 0) objects.push_back(info);
}

void TimerManager::SetFlag(const Entry& info, bool TimerInfo::*flag, bool value) {
    if (std::ranges::count(objects, info) > 0) (*info).*flag = value;
}

void TimerManager::Run() {
    Deliver(&TimerInfo::Ticks::timer);
    std::erase_if(objects, [](const Entry& entry) { return entry->delete_ || !entry->target.timer; });
}

// By index: entries added on the way are reached in the same walk.
void TimerManager::Deliver(Delegate<> TimerInfo::Ticks::*kind) {
    for (size_t i = 0; i < objects.size(); ++i) {
        const Entry entry = objects[i];
        if (entry->delete_ || entry->stop) continue;
        (entry->target.*kind)();
        ++entry->tick;
    }
}

}  // namespace game
