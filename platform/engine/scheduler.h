// Inside the engine: who is to be called when, and what waits to be destroyed.
#pragma once

#include <memory>

#include "engine/component.h"

namespace platform {

class Scheduler {
public:
    using Hook = void (Component::*)();

    static void AddRunning(Component& component);
    static void RemoveRunning(Component& component);
    static void RunFirstFrames();
    // On every running component that has had its first frame, in the order they were enabled.
    static void RunHook(Hook hook);

    static void AddTimer(Component& owner, Delegate<> tick, float delay, float period);
    // An empty `tick` stands for all.
    static void CancelTimers(const Component& owner, const Delegate<>& tick);
    static void RunTimers();

    static RoutineId StartRoutine(Component& owner, Routine routine);
    // RoutineId::None stands for all.
    static void StopRoutines(const Component& owner, RoutineId id);
    static void Park(std::coroutine_handle<> waiting, const Wait& wait);
    static void RunRoutines(Wait::Moment moment);

    static void DestroyAt(double gameTime, Delegate<> destroy);
    // Keeps the memory of a destroyed object until the frame ends.
    static void Bury(Tracked* remains);
    static void FinishFrame();
    static void Reset();
};

}  // namespace platform
