/*
 * Steps the running tweens in the Tweens phase of each frame. The list owns the states and a Tween
 * only watches one, so calls on a tween that has left the list do nothing. Completion, Stop and
 * the loss of the owner all look alike: the owner handle is no longer alive.
 */
#include "tween/tween.h"

#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/time.h"

namespace platform {

struct Tween::State {
    static inline std::vector<std::shared_ptr<State>> all;

    Handle owner;
    std::function<void(float)> move;
    float duration = 0;
    float elapsed = 0;
    Ease ease = Ease::Linear;
    Action onUpdate;

    void Advance() {
        elapsed += Time::Delta();
        const float t = duration > 0 ? Clamp01(elapsed / duration) : 1;
        // Cleared ahead of the callbacks, so IsPlaying is already false during the last step.
        if (t == 1) owner = {};
        // OutQuad starts fast: at half the time it is at 0.75 of the way.
        move(ease == Ease::OutQuad ? t * (2 - t) : t);
        if (onUpdate) onUpdate();
    }
};

Tween Tween::Start(const Tracked& owner, std::function<void(float)> move, float duration) {
    [[maybe_unused]] static const auto& registered = Engine::At(FramePhase::Tweens) += &AdvanceAll;
    Tween tween;
    tween.state_ = State::all.emplace_back(new State{owner.Identity(), std::move(move), duration});
    return tween;
}

void Tween::AdvanceAll() {
    // The count is taken first, so a tween started by a callback waits for the next frame;
    // indexing also survives the list growing.
    for (size_t i = 0, count = State::all.size(); i < count; ++i) {
        State& state = *State::all[i];
        if (state.owner.Alive()) Guarded([&] { state.Advance(); });
    }
    std::erase_if(State::all, [](const auto& state) { return !state->owner.Alive(); });
}

Tween& Tween::SetEase(Ease ease) {
    if (const auto state = state_.lock()) state->ease = ease;
    return *this;
}

Tween& Tween::OnUpdate(Action action) {
    if (const auto state = state_.lock()) state->onUpdate = std::move(action);
    return *this;
}

bool Tween::IsPlaying() const {
    const auto state = state_.lock();
    return state && state->owner.Alive();
}

void Tween::Stop() {
    if (const auto state = state_.lock()) state->owner = {};
}

}  // namespace platform
