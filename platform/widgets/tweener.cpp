/*
 * Moves a factor between 0 and 1 over time and passes it through the curve to the property that
 * each kind of tweener animates. OnFrame waits out the delay, steps the factor in the present
 * direction, wraps it for the repeating styles and samples. The end of a single run disables the
 * tweener and then tells the listeners.
 */
#include "widgets/tweener.h"

#include "engine/audio/audio.h"
#include "engine/register.h"
#include "engine/time.h"

namespace platform {

REGISTER_COMPONENT(AlphaTweener)
REGISTER_COMPONENT(ColorTweener)
REGISTER_COMPONENT(PositionTweener)
REGISTER_COMPONENT(ScaleTweener)
REGISTER_COMPONENT(RotationTweener)
REGISTER_COMPONENT(WidthTweener)
REGISTER_COMPONENT(HeightTweener)
REGISTER_COMPONENT(VolumeTweener)

void Tweener::Play(bool forward) {
    forward_ = forward;
    SetEnabled(true);
    // Shows the present factor at once rather than a frame later. With a delay the node keeps its
    // look until the delay is over.
    if (delay == 0) Sample();
}

void Tweener::ResetToBeginning() {
    factor_ = forward_ ? 0 : 1;
    waited_ = 0;
    Sample();
}

void Tweener::Restart() {
    forward_ = true;
    ResetToBeginning();
    SetEnabled(true);
}

void Tweener::OnFirstFrame() {
    if (delay == 0) Sample();
}

void Tweener::OnFrame() {
    const float elapsed = ignoreTimeScale ? std::min(Time::RealDelta(), Time::kLongestFrame) : Time::Delta();
    // The cap makes waited_ - delay this frame's share. With a delay of 0.5, 0.48 waited and 0.05
    // elapsed, the first step counts 0.03 and later ones the full 0.05.
    waited_ = std::min(waited_ + elapsed, delay + elapsed);
    if (waited_ < delay) return;

    const float step = duration > 0 ? (waited_ - delay) / duration : 1;
    factor_ += forward_ ? step : -step;
    const bool atEnd = forward_ ? factor_ >= 1 : factor_ <= 0;
    if (atEnd && style != Style::Once) {
        // Carries the overshoot into the next round: 1.1 becomes 0.1, and -0.1 becomes 0.9.
        factor_ -= std::floor(factor_);
        if (style == Style::PingPong) {
            // Mirrors the overshoot: forward, 1.1 turns back at 0.9; in reverse, -0.1 turns at
            // 0.1. Reaching exactly 0 in reverse must stay 0, as mirroring would jump to 1.
            factor_ = forward_ || factor_ > 0 ? 1 - factor_ : 0;
            forward_ = !forward_;
        }
    }
    factor_ = Clamp01(factor_);
    Sample();
    if (!atEnd || style != Style::Once) return;

    // Disabling comes first, so that a listener can start the tweener again without having it
    // stopped afterwards.
    SetEnabled(false);
    onFinished();
    BoundCall::InvokeAll(finishCalls);
}

float AlphaTweener::Current() const { return Ref(GetNode().Get<Area>())->Alpha(); }
float WidthTweener::Current() const { return Ref(GetNode().Get<Widget>())->Size().x; }
float HeightTweener::Current() const { return Ref(GetNode().Get<Widget>())->Size().y; }
Color ColorTweener::Current() const { return Ref(GetNode().Get<Widget>())->GetColor(); }
float VolumeTweener::Current() const { return Ref(GetNode().Get<AudioSource>())->Volume(); }

void AlphaTweener::SetCurrent(float alpha) {
    if (Area* area = GetNode().Get<Area>()) area->SetAlpha(alpha);
}

void ColorTweener::SetCurrent(Color color) {
    if (Widget* widget = GetNode().Get<Widget>()) widget->SetColor(color);
}

void WidthTweener::SetCurrent(float width) {
    // Stops at 1, because ImageWidget::Measure takes a side of 0 as one to derive from the
    // picture.
    if (Widget* widget = GetNode().Get<Widget>()) widget->SetWidth(std::max(1, static_cast<int>(std::lround(width))));
}

void HeightTweener::SetCurrent(float height) {
    if (Widget* widget = GetNode().Get<Widget>()) widget->SetHeight(std::max(1, static_cast<int>(std::lround(height))));
}

void VolumeTweener::SetCurrent(float volume) {
    if (AudioSource* source = GetNode().Get<AudioSource>()) source->SetVolume(volume);
}

}  // namespace platform
