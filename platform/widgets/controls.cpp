/*
 * Turns touches and calls from code into the look of buttons, toggles and bars, and reports
 * changes to listeners. A bar's SetValue cleans the value, stores it, redraws through Show and
 * then announces it; a slider gets there from the pointer's place by way of Flip and ValueAt.
 * Toggles find the others of their group through one shared list, and a toggle that goes on
 * switches those off first.
 */
#include "widgets/controls.h"

#include "engine/physics/physics.h"
#include "engine/register.h"
#include "engine/time.h"
#include "widgets/sprite.h"
#include "widgets/tweener.h"

namespace platform {
namespace {

constexpr float kSqueezeSeconds = 0.07f;
constexpr float kToggleFadeSeconds = 0.15f;

// Holds enabled toggles, and disabled ones that SetvalueRightNow has enlisted. Empty references
// stay until the next Enlist or OnDisable of a toggle, so readers must check for null.
std::vector<Ref<Toggle>> liveToggles;

}  // namespace

REGISTER_COMPONENT(Button)
REGISTER_COMPONENT(Toggle)
REGISTER_COMPONENT(ProgressBar)
REGISTER_COMPONENT(Slider)
REGISTER_COMPONENT(ScrollBar)

void Button::SetIsEnabled(bool enabled) {
    if (BoxCollider* collider = GetNode().Get<BoxCollider>()) collider->SetEnabled(enabled);
    for (ImageWidget* image : GetNode().GetAllInChildren<ImageWidget>(Search::All)) image->SetIsGray(!enabled);
}

void Button::OnPress(bool isDown) { pressed_ = isDown && Enabled(); }

void Button::OnClick() {
    if (Enabled() && Pointer::Current()->IsPrimary()) BoundCall::InvokeAll(clickCalls);
}

void Button::OnFrame() {
    const float step = Time::RealDelta() / kSqueezeSeconds;
    // Goes by real time, so a button still reacts while game time is paused.
    Squeeze(Clamp01(squeeze_ + (pressed_ ? step : -step)));
}

void Button::OnDisable() {
    pressed_ = false;
    Squeeze(0);
}

void Button::Squeeze(float amount) {
    if (amount == squeeze_) return;
    Node& node = target ? *target : GetNode();
    // The rest scale is read anew whenever a squeeze leaves 0, so a scale set in between is kept.
    // With pressedScale 0.92, an amount of 0.5 shows 0.96 of it.
    if (std::exchange(squeeze_, amount) == 0) restScale_ = node.LocalScale();
    node.SetLocalScale(restScale_ * Lerp(1.0f, pressedScale, amount));
}

void Toggle::Enlist() {
    std::erase(liveToggles, nullptr);
    if (std::ranges::count(liveToggles, Ref(this)) == 0) liveToggles.emplace_back(this);
}

void Toggle::OnDisable() { std::erase(liveToggles, Ref(this)); }

std::vector<Ref<Toggle>> Toggle::Group() const {
    // A copy, because Set runs onChange, and a listener that enables or disables a toggle changes
    // liveToggles during the caller's loop.
    std::vector<Ref<Toggle>> members = liveToggles;
    std::erase_if(members, [&](const Ref<Toggle>& other) { return !other || other->group != group; });
    return members;
}

void Toggle::OnFirstFrame() {
    started_ = true;
    // The opposite value keeps Set from returning early, so the starting value is shown and
    // announced even when it is off.
    on_ = !startsActive;
    const bool wasInstant = std::exchange(instantTween, true);
    Set(startsActive);
    instantTween = wasInstant;
}

void Toggle::SetValue(bool on) {
    if (!started_) {
        startsActive = on;
    } else if (Accepts(on)) {
        Set(on);
    }
}

void Toggle::SetvalueRightNow(bool on) {
    Enlist();
    SetsetValueReset(on);
}

void Toggle::SetsetValueReset(bool on) {
    // While this is set, Accepts lets a group member go off and Set shows the change without a
    // fade.
    canValueReset = true;
    SetValue(on);
    canValueReset = false;
}

void Toggle::SetvalueDisposStartsActive(bool on) {
    if (started_ && !Accepts(on)) return;
    Set(on);
    for (const Ref<Toggle>& member : Group()) member->startsActive = false;
}

void Toggle::Set(bool on) {
    // Before the first frame neither the group nor onChange hears of the value; OnFirstFrame sees
    // to both, from startsActive.
    if (!started_) {
        on_ = startsActive = on;
        return Show(false);
    }
    if (on == on_) return;
    if (on && group != 0) {
        for (const Ref<Toggle>& other : Group()) {
            // Calls Set directly, as Accepts would refuse to switch off a group member. The others
            // announce their change while this toggle still reads as off.
            if (other && other != this) other->Set(false);
        }
    }
    on_ = on;
    Show(!canValueReset && !instantTween && GetNode().IsActive());
    onChange(*this);
}

void Toggle::Show(bool fade) {
    if (activeSprite && fade) {
        AlphaTweener::Begin(activeSprite->GetNode(), kToggleFadeSeconds, on_);
    } else if (activeSprite) {
        // A fade still running would write over the alpha set next.
        if (auto* fading = activeSprite->GetNode().Get<AlphaTweener>()) fading->SetEnabled(false);
        activeSprite->SetAlpha(on_);
    }
    if (backSprite) backSprite->SetAlpha(!on_);
    if (on_) AddChildNotInstantiate(light_parent_obj.Get(), light_obj.Get());
}

void Toggle::OnClick() {
    const bool rightButton = Pointer::Current() && Pointer::Current()->id == Pointer::kRightButton;
    // A click on the group's active toggle asks for off, which Accepts refuses unless
    // optionCanBeNone is set.
    if (Enabled() && HasEnabledCollider(GetNode()) && !rightButton) SetValue(!Value());
    ToggleOnClick(GetNode());
}

void ProgressBar::SetValue(float value) {
    // A track of zero size can give 0 / 0, and NaN would not compare equal to itself below.
    value = std::isnan(value) ? 0 : Clamp01(value);
    // The steps include both ends: with 5 there are four intervals, so 0.6 becomes round(2.4) / 4
    // = 0.5.
    if (steps > 1) value = std::round(value * static_cast<float>(steps - 1)) / static_cast<float>(steps - 1);
    // Applied after the snap, so a limit may hold the value between two steps. The limits may be
    // given in either order.
    if (IsHaveMinAndMaxValue) value = std::clamp(value, std::min(MinValue, MaxValue), std::max(MinValue, MaxValue));
    if (std::exchange(value_, value) == value) return;
    Show();
    onChange(value);
    BoundCall::InvokeAll(changeCalls, value);
}

float ProgressBar::Flip(float value) const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom ? 1 - value : value;
}

void ProgressBar::Show() { ShowSpan(0, value_, value_); }

void ProgressBar::ShowSpan(float fromValue, float toValue, float thumbValue) {
    auto* image = dynamic_cast<ImageWidget*>(foreground.Get());
    if (!image) return;
    if (image->GetType() == ImageWidget::Type::Filled) {
        // A filled image takes only the end of the span; fromValue has no effect on it.
        image->SetFillAmount(toValue);
    } else {
        Rect region{{0, 0}, {1, 1}};
        // Flipping reverses the ends: from right to left, 0 to 0.3 becomes 1 to 0.7, so they are
        // sorted again.
        region.min[Axis()] = std::min(Flip(fromValue), Flip(toValue));
        region.max[Axis()] = std::max(Flip(fromValue), Flip(toValue));
        image->SetDrawRegion(region);
    }
    if (thumb && thumb->Parent()) {
        // Measured in the space of the thumb's parent, since the result is set as a local
        // position.
        const Rect track = image->RectIn(*thumb->Parent());
        Vec2 place = track.Center();
        place[Axis()] = Lerp(track.min[Axis()], track.max[Axis()], Flip(thumbValue));
        thumb->SetLocalPosition({place, 0});
    }
}

// OnDrag ignores its delta and goes by the pointer's position, so a press alone already moves the
// value.
void Slider::OnPress(bool isDown) { isDown ? OnDrag({}) : onDragFinished(); }

void Slider::OnDrag(Vec2) {
    if (!Enabled() || !foreground) return;
    const Rect track = foreground->LocalRect();
    const Vec2 point = foreground->GetNode().ToLocal(Pointer::Current()->WorldPosition());
    SetValue(ValueAt(Flip(((point - track.min) / track.Size())[Axis()])));
}

void ScrollBar::SetBarSize(float size) {
    barSize_ = Clamp01(size);
    Show();
}

void ScrollBar::Show() {
    // The bar's start has only 1 - barSize_ of the track to move in: size 0.2 at value 0.5 covers
    // 0.4 to 0.6, with the thumb at 0.5.
    const float start = Value() * (1 - barSize_);
    ShowSpan(start, start + barSize_, start + barSize_ / 2);
}

float ScrollBar::ValueAt(float placeOnTrack) const {
    // Undoes Show for the middle of the bar: with size 0.2, place 0.5 gives 0.4 / 0.8 = 0.5. A bar
    // as long as the track has no room to move and would divide by zero.
    return barSize_ < 1 ? (placeOnTrack - barSize_ / 2) / (1 - barSize_) : 0;
}

}  // namespace platform
