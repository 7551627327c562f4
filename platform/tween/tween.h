// Moves a value to a goal over game time. A tween ends with its owner.
//
//     turn_ = Tween::To(*this, [this] { return yaw_; }, [this](float yaw) { yaw_ = yaw; }, 270.0f, 0.3f);
//     turn_.SetEase(Ease::OutQuad).OnUpdate([this] { ApplyYaw(); });
#pragma once

#include <functional>
#include <memory>

#include "base/delegate.h"
#include "engine/math.h"

namespace platform {

enum class Ease { Linear, OutQuad };

// A handle: copies name the same tween, and dropping it does not stop it.
class Tween {
public:
    // T is float, Vec3 or Vec4. The start value is read in the first frame that the tween runs.
    template <class T>
    static Tween To(const Tracked& owner, std::type_identity_t<std::function<T()>> get,
                    std::type_identity_t<std::function<void(T)>> set, T goal, float duration) {
        auto move = [=, start = std::optional<T>()](float amount) mutable {
            if (!start) start = get();
            set(amount < 1 ? Lerp(*start, goal, amount) : goal);
        };
        return Start(owner, std::move(move), duration);
    }

    Tween& SetEase(Ease ease);
    // Called after each step.
    Tween& OnUpdate(Action action);

    bool IsPlaying() const;
    // The value stays where it is.
    void Stop();

private:
    struct State;

    static Tween Start(const Tracked& owner, std::function<void(float)> move, float duration);
    static void AdvanceAll();

    std::weak_ptr<State> state_;
};

}  // namespace platform
