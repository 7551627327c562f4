// Clips of curves that move nodes and set named properties, and the component that plays them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/asset.h"
#include "engine/curve.h"
#include "engine/node.h"

namespace platform {

// For components with properties that clips may set.
class Animatable {
public:
    // Called with every property of its node that is not placement; those of other components are to be ignored.
    virtual void Animate(std::string_view property, float value) = 0;

protected:
    ~Animatable() = default;
};

// For components beside an animator that hear its clips' events.
class AnimationListener {
public:
    virtual void OnAnimationEvent(std::string_view name, std::string_view argument) = 0;

protected:
    ~AnimationListener() = default;
};

class AnimationClip : public Asset {
public:
    struct Track {
        std::string path;  // from the animator's node
        // "position.x", "rotation.y", "scale.z" and their like, "scale", "active", or a property of an Animatable.
        std::string property;
        Curve curve;
        FIELDS(Track, path, property, curve)
    };

    struct Event {
        float time = 0;
        std::string name, argument;
        FIELDS(Event, time, name, argument)
    };

    static constexpr const char* kKind = "clip";
    // A clip written inside a template is named by its setting "name".
    static std::shared_ptr<AnimationClip> Decode(const JsonValue& settings, ByteView data = {});

    float length = 0;  // at least up to the last key and event
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<Event> events;
    FIELDS(AnimationClip, length, loop, tracks, events)
};

// Each clip is a state of the same name. An animator starts in the first, and again whenever its node is activated.
class Animator : public Component {
public:
    // Enters `state` when the parameter is given the value.
    struct Transition {
        std::string parameter;
        int value = 0;
        std::string state;
        FIELDS(Transition, parameter, value, state)
    };

    // An unknown state is logged and changes nothing.
    void Play(std::string_view state, float normalizedTime = 0);
    // Moves on and poses the nodes; 0 only poses them.
    void Advance(float seconds);

    // Empty without clips.
    std::string_view CurrentState() const;
    // 1 for each length of the clip played; it goes on rising after the end.
    float NormalizedTime() const;

    void SetInteger(const std::string& parameter, int value);
    int GetInteger(const std::string& parameter) const;

    std::vector<std::shared_ptr<AnimationClip>> clips;
    std::vector<Transition> transitions;
    float speed = 1;
    FIELDS(Animator, clips, transitions, speed)

protected:
    void OnFrame() override;
    void OnDisable() override;

private:
    void Pose(const AnimationClip& clip);
    void RaiseEvents(const AnimationClip& clip, float from, float to);

    size_t current_ = 0;
    float time_ = 0;
    std::map<std::string, int> integers_;
};

}  // namespace platform
