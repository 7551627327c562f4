/*
 * An Animator plays one clip at a time: each frame Advance moves the clock, Pose writes the value
 * of every track to its node, and RaiseEvents tells listeners what fell within the step. The clock
 * time_ runs on without wrapping, and looping is worked out from it where needed. Play and
 * SetInteger change only state and clock, so the nodes follow at the next Advance.
 */
#include "engine/animator.h"

#include "engine/register.h"
#include "engine/time.h"

namespace platform {
namespace {

// The index of the axis in "<group>.x", "<group>.y" or "<group>.z".
std::optional<int> AxisOf(std::string_view property, std::string_view group) {
    // The size is compared first, which keeps the index in range. "position.y" has 8 + 2
    // characters and gives 1; plain "scale" does not fit and is left for the uniform case in
    // Apply.
    const bool fits =
        property.size() == group.size() + 2 && property.starts_with(group) && property[group.size()] == '.';
    if (!fits || property.back() < 'x' || property.back() > 'z') return std::nullopt;
    return property.back() - 'x';
}

Vec3 With(Vec3 vector, int axis, float value) {
    vector[axis] = value;
    return vector;
}

// Angles read back from a rotation may be another spelling of it, so all three come from the clip; one it lacks is 0.
Vec3 AnglesAt(const AnimationClip& clip, const std::string& path, float time) {
    Vec3 angles(0);
    for (const AnimationClip::Track& track : clip.tracks) {
        const auto axis = AxisOf(track.property, "rotation");
        if (axis && track.path == path) angles[*axis] = track.curve.Evaluate(time);
    }
    return angles;
}

void Apply(const AnimationClip& clip, const AnimationClip::Track& track, Node& node, float time) {
    const std::string& property = track.property;
    const float value = track.curve.Evaluate(time);
    if (const auto axis = AxisOf(property, "position"))
        return node.SetLocalPosition(With(node.LocalPosition(), *axis, value));
    if (const auto axis = AxisOf(property, "scale")) return node.SetLocalScale(With(node.LocalScale(), *axis, value));
    // Each rotation track sets all three angles from the clip, so the order of such tracks does
    // not matter.
    if (AxisOf(property, "rotation")) return node.SetLocalEulerAngles(AnglesAt(clip, track.path, time));
    if (property == "scale") return node.SetLocalScale(value);
    if (property == "active") return node.SetActive(value >= 0.5f);
    node.Notify<Animatable>([&](Animatable& target) { target.Animate(property, value); });
}

}  // namespace

REGISTER_ASSET(AnimationClip)

std::shared_ptr<AnimationClip> AnimationClip::Decode(const JsonValue& settings, ByteView) {
    auto clip = std::make_shared<AnimationClip>();
    JsonValue fields = settings;
    if (fields.Has("name")) clip->SetPath(fields["name"].AsString());
    fields.Erase("name");
    ReadField(fields, *clip);
    // The length only grows: a setting of 2 with a last key at 3 becomes 3, while a setting of 5
    // stays.
    for (const Track& track : clip->tracks) clip->length = std::max(clip->length, track.curve.EndTime());
    for (const Event& event : clip->events) clip->length = std::max(clip->length, event.time);
    return clip;
}

REGISTER_COMPONENT(Animator)

void Animator::Play(std::string_view state, float normalizedTime) {
    const auto found = std::ranges::find(clips, state, &Asset::Name);
    if (found == clips.end()) return Log::Warning(GetNode().Path() + " has no state \"" + std::string(state) + "\"");
    current_ = found - clips.begin();
    // Half of a clip of 2 seconds is 1 second. Events before that point are not raised.
    time_ = normalizedTime * (*found)->length;
}

void Animator::Advance(float seconds) {
    if (current_ >= clips.size()) return;
    const auto clip = clips[current_];  // a listener may change the list
    const float from = std::exchange(time_, time_ + seconds);
    Pose(*clip);
    // The span comes from locals, since posing may switch the node off and OnDisable then resets
    // time_.
    RaiseEvents(*clip, from, from + seconds);
}

void Animator::Pose(const AnimationClip& clip) {
    // At 5 seconds a looping clip of length 2 is posed at 1. The length check avoids a division by
    // zero.
    const float time = clip.loop && clip.length > 0 ? std::fmod(time_, clip.length) : time_;
    for (const AnimationClip::Track& track : clip.tracks) {
        if (Node* node = track.path.empty() ? &GetNode() : GetNode().Find(track.path)) Apply(clip, track, *node, time);
    }
}

void Animator::RaiseEvents(const AnimationClip& clip, float from, float to) {
    for (const AnimationClip::Event& event : clip.events) {
        // Finds the event's first turn at or after `from`. With length 2, an event at 0.5 and a
        // step from 2.4 to 2.6, laps is ceil(0.95) = 1 and due is 2.5. For an event at 2 and a
        // start at 0, laps would be -1 and due 0; the maximum below keeps it at 2.
        const float laps = clip.loop && clip.length > 0 ? std::ceil((from - event.time) / clip.length) : 0;
        const float due = event.time + std::max(laps, 0.0f) * clip.length;
        // The end is left out, so an event on the border of two steps is raised once, and a step
        // of 0 raises none.
        if (due < from || due >= to) continue;
        GetNode().Notify<AnimationListener>(
            [&](AnimationListener& listener) { listener.OnAnimationEvent(event.name, event.argument); });
    }
}

// The view points into the clip's path and must not outlive it.
std::string_view Animator::CurrentState() const { return current_ < clips.size() ? clips[current_]->Name() : ""; }

float Animator::NormalizedTime() const {
    return current_ < clips.size() && clips[current_]->length > 0 ? time_ / clips[current_]->length : 0;
}

void Animator::SetInteger(const std::string& parameter, int value) {
    integers_[parameter] = value;
    for (const Transition& next : transitions) {
        // The first fitting transition wins. One that leads to the current state is passed over,
        // so setting the same value again does not restart the clip.
        if (next.parameter == parameter && next.value == value && next.state != CurrentState()) return Play(next.state);
    }
}

int Animator::GetInteger(const std::string& parameter) const {
    const auto found = integers_.find(parameter);
    return found == integers_.end() ? 0 : found->second;
}

void Animator::OnFrame() { Advance(Time::Delta() * speed); }

void Animator::OnDisable() {
    // If only the component was disabled, it keeps its place. The integers are kept either way.
    if (GetNode().IsActive()) return;
    current_ = 0;
    time_ = 0;
}

}  // namespace platform
