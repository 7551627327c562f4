/*
 * Keeps the lists of who is called in a frame and what goes at its end. A routine's step runs from
 * StartRoutine or RunRoutines through Resume into the coroutine; when that awaits a Wait, control
 * comes back through Wait::await_suspend to Park, which notes in the current run what to wait for.
 * Stopping, cancelling and leaving only null an entry. FinishFrame sweeps those entries, so it
 * must not be called from inside one of the walks.
 */
#include "engine/scheduler.h"

#include <deque>
#include <list>

#include "engine/node.h"
#include "engine/time.h"

namespace platform {
namespace {

struct Timer {
    const Component* owner;  // null once cancelled
    Delegate<> tick;
    double due;
    float period;
};

struct Run {
    RoutineId id;
    const Component* owner;  // null once stopped or finished
    Routine routine;
    std::coroutine_handle<> waiting;
    const Wait* wait = nullptr;  // lives in the routine's frame while it waits
    uint64_t firstFrame = 0;
};

struct Doomed {
    double due;
    Delegate<> destroy;
};

// Callees add to these lists while they are walked, so entries are only marked, and swept when the frame ends.
struct Lists {
    // A component's runningIndex_ is its place here, so a leaver's slot is nulled rather than
    // erased, which would shift the others.
    std::vector<Component*> running;
    bool runningHasGaps = false;
    std::vector<Ref<Component>> newcomers;
    // A deque, because RunTimers holds a reference to a timer whose tick may add more; adding at
    // the end leaves references good.
    std::deque<Timer> timers;
    // A list, because currentRun and references to a Run must hold when a routine starts another.
    std::list<Run> runs;
    std::vector<Doomed> doomed;
    std::vector<std::unique_ptr<Tracked>> buried;
};

// Never destroyed: templates held by statics let go of their nodes as the process ends.
Lists& lists = *new Lists;

Run* currentRun = nullptr;
uint64_t lastRoutineId = 0;
uint64_t lastEndedFrame = 0;

void Resume(Run& run) {
    // A routine may start another while it runs. The outer run is put back afterwards, so that
    // Park writes to the run that is really waiting.
    Run* const outer = std::exchange(currentRun, &run);
    run.wait = nullptr;
    run.waiting.resume();
    currentRun = outer;
    // `waiting` may be a routine awaited by this one, so the run ends only when its outermost
    // routine is done. An error kept in the promise is then rethrown under Guarded.
    if (!run.routine.await_ready()) return;
    run.owner = nullptr;
    Guarded([&] { run.routine.await_resume(); });
}

}  // namespace

void Scheduler::AddRunning(Component& component) {
    component.runningIndex_ = static_cast<uint32_t>(lists.running.size());
    lists.running.push_back(&component);
    if (!component.hadFirstFrame_) lists.newcomers.emplace_back(component);
}

void Scheduler::RemoveRunning(Component& component) {
    lists.running[component.runningIndex_] = nullptr;
    lists.runningHasGaps = true;
}

void Scheduler::RunFirstFrames() {
    // The size is read anew each time, so components that a first frame enables get theirs in this
    // same pass.
    for (size_t i = 0; i < lists.newcomers.size(); ++i) {
        Component* component = lists.newcomers[i].Get();
        // The flag is set only on a running component: one disabled before its turn stays unmarked
        // and is listed again when it next runs. One listed twice is called once.
        if (!component || !component->running_ || std::exchange(component->hadFirstFrame_, true)) continue;
        Guarded([&] { component->OnFirstFrame(); });
    }
    lists.newcomers.clear();
}

void Scheduler::RunHook(Hook hook) {
    // The count is fixed beforehand, so components enabled by a hook are left out of this walk.
    for (size_t i = 0, count = lists.running.size(); i < count; ++i) {
        Component* component = lists.running[i];
        if (component && component->hadFirstFrame_) Guarded([&] { (component->*hook)(); });
    }
}

void Scheduler::AddTimer(Component& owner, Delegate<> tick, float delay, float period) {
    lists.timers.push_back({&owner, std::move(tick), Time::Now() + delay, period});
}

void Scheduler::CancelTimers(const Component& owner, const Delegate<>& tick) {
    for (Timer& timer : lists.timers) {
        if (timer.owner == &owner && (!tick || timer.tick == tick)) timer.owner = nullptr;
    }
}

void Scheduler::RunTimers() {
    for (size_t i = 0, count = lists.timers.size(); i < count; ++i) {
        Timer& timer = lists.timers[i];
        if (!timer.owner || timer.due > Time::Now()) continue;
        // Counted from `due`, not from now, so the beat does not drift. With a period of 0.5, a
        // timer due at 10.0 and run at 11.2 ticks once and is next due at 10.5, so later calls
        // catch up one tick each.
        timer.due += timer.period;
        Guarded(timer.tick);
    }
}

RoutineId Scheduler::StartRoutine(Component& owner, Routine routine) {
    Run& run = lists.runs.emplace_back(Run{RoutineId{++lastRoutineId}, &owner, std::move(routine)});
    // The caller that does nothing brings control back to Resume when the routine ends; the handle
    // returned is the routine's own, to be resumed first.
    run.waiting = run.routine.await_suspend(std::noop_coroutine());
    // Runs up to the first wait before the id is returned, so the routine may already be finished
    // by then.
    Resume(run);
    return run.id;
}

void Scheduler::StopRoutines(const Component& owner, RoutineId id) {
    for (Run& run : lists.runs) {
        // Only marked, since a routine may be stopping itself; its frame is destroyed in
        // FinishFrame.
        if (run.owner == &owner && (id == RoutineId::None || run.id == id)) run.owner = nullptr;
    }
}

void Scheduler::Park(std::coroutine_handle<> waiting, const Wait& wait) {
    currentRun->waiting = waiting;
    currentRun->wait = &wait;
    // Parked in frame 7, an ordinary wait can end in frame 8. A wait for the frame's end can still
    // end in 7 if 6 was the last to end, but in 8 if parked during the final pass of 7.
    currentRun->firstFrame = 1 + (wait.moment_ == Wait::Moment::EndOfFrame ? lastEndedFrame : Time::FrameCount());
}

void Scheduler::RunRoutines(Wait::Moment moment) {
    // Set before the walk, which also reaches runs added meanwhile: their waits for the frame's
    // end then count for the next frame.
    if (moment == Wait::Moment::EndOfFrame) lastEndedFrame = Time::FrameCount();
    for (Run& run : lists.runs) {
        if (!run.owner || run.wait->moment_ != moment) continue;
        if (run.firstFrame > Time::FrameCount() || run.wait->gameTime_ > Time::Now()) continue;
        try {
            if (!run.wait->condition_ || run.wait->condition_()) Resume(run);
        } catch (const std::exception& error) {
            // A condition that throws ends its routine, or it would be tested again every frame.
            // What the routine itself throws is dealt with in Resume.
            run.owner = nullptr;
            Log::Exception(error);
        }
    }
}

void Scheduler::DestroyAt(double gameTime, Delegate<> destroy) {
    lists.doomed.push_back({gameTime, std::move(destroy)});
}

void Scheduler::Bury(Tracked* remains) { lists.buried.emplace_back(remains); }

void Scheduler::FinishFrame() {
    for (size_t i = 0; i < lists.doomed.size(); ++i) {
        // Calls a copy, since the callee may add to `doomed` and move the entry away.
        if (lists.doomed[i].due <= Time::Now()) Delegate(lists.doomed[i].destroy)();
    }
    std::erase_if(lists.doomed, [](const Doomed& doomed) { return !doomed.destroy; });
    std::erase_if(lists.timers, [](const Timer& timer) { return !timer.owner; });
    lists.runs.remove_if([](const Run& run) { return !run.owner; });

    // A destructor may drop the last hold on a template, which buries more.
    while (!lists.buried.empty()) {
        // Taken off the list before it dies, so that its destructor can bury more in a list that
        // is in order.
        const std::unique_ptr<Tracked> remains = std::move(lists.buried.back());
        lists.buried.pop_back();
    }

    if (std::exchange(lists.runningHasGaps, false)) {
        std::erase(lists.running, nullptr);
        // With A, a gap and B, B moves from 2 to 1, and RemoveRunning would null the wrong slot if
        // its index stayed.
        for (uint32_t i = 0; i < lists.running.size(); ++i) lists.running[i]->runningIndex_ = i;
    }
}

// If frames are counted from the start again, an old high number would hold back waits for the
// frame's end until the count passed it.
void Scheduler::Reset() { lastEndedFrame = 0; }

void Wait::await_suspend(std::coroutine_handle<> waiting) { Scheduler::Park(waiting, *this); }

Wait NextFrame() { return Wait(Wait::Moment::Routines); }
Wait EndOfFrame() { return Wait(Wait::Moment::EndOfFrame); }
Wait Seconds(float seconds) { return Wait(Wait::Moment::Routines, Time::Now() + seconds); }
Wait Until(std::function<bool()> condition) { return Wait(Wait::Moment::Routines, 0, std::move(condition)); }

Wait RealSeconds(float seconds) {
    // With zero seconds the condition holds at once and the routine does not pause, whereas
    // Seconds has no condition and so always suspends.
    return Until([end = Time::RealNow() + seconds] { return Time::RealNow() >= end; });
}

}  // namespace platform
