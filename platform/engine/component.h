// Behaviour attached to a node. The engine calls a component's hooks; an exception that leaves one is logged.
//
// The fields that templates set and copies keep are listed with FIELDS, and the type is made known to templates by
// REGISTER_COMPONENT (engine/register.h) in its .cpp file.
#pragma once

#include <cstdint>

#include "base/delegate.h"
#include "base/ref.h"
#include "base/reflect.h"
#include "engine/routine.h"

namespace platform {

class Node;
struct Contact;

enum class RoutineId : uint64_t { None };

class Component : public Tracked {
public:
    // Not yet available in the constructor.
    Node& GetNode() const { return *node_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled on an active node: between OnEnable and OnDisable.
    bool IsRunning() const { return running_; }

    // Takes the component off its node: at the end of the frame, or at once. Refs turn false when it goes, but its
    // memory lasts until the frame ends, so a method may destroy its own object and return.
    void Destroy();
    void DestroyNow();

    // Runs the routine up to its first wait. It is dropped when the node is deactivated or the component destroyed;
    // on an inactive node it does not start.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Calls `tick` after `delay` seconds of game time and then every `period`, enabled or not, at most once a frame.
    void Repeat(Delegate<> tick, float delay, float period);
    void CancelRepeat(const Delegate<>& tick);
    void CancelAllRepeats();

    // Throws when the fields that a template set make no sense. Called once the template is read whole.
    virtual void Validate() const {}

    // Physics calls these on the components of both nodes.
    virtual void OnContactBegin(const Contact&) {}
    virtual void OnContactEnd(const Contact&) {}

protected:
    // Once, when the node is first active, even if the component is disabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    // Once, before the first of the per-frame hooks below.
    virtual void OnFirstFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnAfterFrame() {}
    // For immediate-mode controls.
    virtual void OnGui() {}
    virtual void OnQuit() {}
    virtual void OnDisable() {}
    // Only after an OnCreate.
    virtual void OnDestroy() {}

private:
    friend class Engine;
    friend class Node;
    friend class Scheduler;

    enum class Stage : uint8_t { New, Creating, Created, Dying };

    // Runs whichever of OnCreate, OnEnable and OnDisable are due.
    void Refresh();

    Node* node_ = nullptr;
    uint32_t runningIndex_ = 0;
    Stage stage_ = Stage::New;
    bool enabled_ = true;
    bool running_ = false;
    bool hadFirstFrame_ = false;
};

}  // namespace platform
