/*
 * Takes a component through its life and calls the hooks that are due. Refresh compares whether it
 * should run with whether it does; SetEnabled and DestroyNow change a flag or the stage and leave
 * OnEnable and OnDisable to it. Routines and repeats are kept by the Scheduler.
 */
#include "engine/component.h"

#include "engine/node.h"
#include "engine/scheduler.h"
#include "engine/time.h"

namespace platform {

void Component::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (node_) Refresh();
}

void Component::Refresh() {
    if (stage_ == Stage::New && node_->IsActive()) {
        stage_ = Stage::Creating;
        Guarded([&] { OnCreate(); });
        // OnCreate may have destroyed the component, and Dying must not turn back into Created.
        if (stage_ == Stage::Creating) stage_ = Stage::Created;
    }

    const bool shouldRun = stage_ == Stage::Created && enabled_ && node_->IsActive();
    if (shouldRun == running_) return;
    // Set before the hook, so that a Refresh from inside it sees the new state.
    running_ = shouldRun;
    ++Node::treeVersion_;
    running_ ? Scheduler::AddRunning(*this) : Scheduler::RemoveRunning(*this);
    Guarded([&] { running_ ? OnEnable() : OnDisable(); });
}

void Component::Destroy() { Scheduler::DestroyAt(Time::Now(), Delegate(this, &Component::DestroyNow)); }

void Component::DestroyNow() {
    const Stage before = std::exchange(stage_, Stage::Dying);
    if (before == Stage::Dying) return;
    // The stage is Dying by now, so a running component gets its OnDisable here, before OnDestroy.
    Refresh();
    if (before != Stage::New) Guarded([&] { OnDestroy(); });

    StopAllRoutines();
    CancelAllRepeats();
    std::erase(node_->components_, this);
    Expire();
    Scheduler::Bury(this);
}

RoutineId Component::StartRoutine(Routine routine) {
    if (Alive() && node_->IsActive()) return Scheduler::StartRoutine(*this, std::move(routine));
    Log::Error("a routine cannot start on the inactive node " + node_->Path());
    return RoutineId::None;
}

void Component::StopRoutine(RoutineId id) {
    // To the Scheduler None means all routines, so the id of a failed start must not reach it.
    if (id != RoutineId::None) Scheduler::StopRoutines(*this, id);
}

void Component::StopAllRoutines() { Scheduler::StopRoutines(*this, RoutineId::None); }

void Component::Repeat(Delegate<> tick, float delay, float period) {
    if (Alive()) Scheduler::AddTimer(*this, std::move(tick), delay, period);
}

void Component::CancelRepeat(const Delegate<>& tick) {
    if (tick) Scheduler::CancelTimers(*this, tick);
}

void Component::CancelAllRepeats() { Scheduler::CancelTimers(*this, {}); }

}  // namespace platform
