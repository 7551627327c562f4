// The two ticks that drive the pages' countdowns: one a second, and ten a second.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/common.h"

namespace game {

class ITimerBehaviour {
public:
    virtual ~ITimerBehaviour() = default;
    virtual void TimerUpdate() = 0;
    virtual void FrameUpDate() = 0;
};

// One registration: std::make_shared<TimerInfo>("addbox", this). It ends by itself with a Tracked target.
struct TimerInfo {
    template <std::derived_from<ITimerBehaviour> Target>
    TimerInfo(std::string label, Target* receiver)
        : className(std::move(label)),
          target{{receiver, &ITimerBehaviour::TimerUpdate}, {receiver, &ITimerBehaviour::FrameUpDate}} {}

    std::string className;
    struct Ticks {
        Delegate<> timer, frame;
    } target;
    int64_t tick = 0;  // of both kinds
    bool stop = false;
    bool delete_ = false;
};

class TimerManager : public Manager {
public:
    using Entry = std::shared_ptr<TimerInfo>;

    // An entry that is already held stays as it is, even one that waits to be taken out.
    void AddTimerEvent(const Entry& info);
    // The entry gets no more ticks, and leaves the list at the end of the next timer tick.
    void RemoveTimerEvent(const Entry& info) { SetFlag(info, &TimerInfo::delete_, true); }
    void StopTimerEvent(const Entry& info) { SetFlag(info, &TimerInfo::stop, true); }
    void ResumeTimerEvent(const Entry& info) { SetFlag(info, &TimerInfo::stop, false); }
    const std::vector<Entry>& Entries() const { return objects; }

    float Interval() const { return interval; }
    void SetInterval(float value) { interval = value; }
    void StartTimer(float value) { Start(&TimerManager::Run, value); }
    void StartFrameTimer(float value) { Start(&TimerManager::FrameRun, value); }
    void StopTimer() { CancelRepeat(Delegate(this, &TimerManager::Run)); }

    void Run();
    void FrameRun() { Deliver(&TimerInfo::Ticks::frame); }

private:
    void OnFirstFrame() override;
    void Start(void (TimerManager::*run)(), float period);
    void SetFlag(const Entry& info, bool TimerInfo::*flag, bool value);
    void Deliver(Delegate<> TimerInfo::Ticks::*kind);

    float interval = 0;
    std::vector<Entry> objects;
};

}  // namespace game
