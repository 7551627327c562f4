/*
 * Runs the animations of pages: sampled curves, lists of tweens, animator states and a sliding
 * clip region. CorinTweenAnim finds its end by the real clock, TweenModel by counting finished
 * tweeners, and PageAnimation by adding up frame times against the clip's length. TweenModel
 * records the node's state before its first play and puts it back in End.
 */
#include "ui/tweens.h"

#include "core/my_tools.h"
#include "engine/register.h"
#include "engine/time.h"

namespace game {
namespace {

// Calls use(a null pointer of the tweener's type, a function that picks its value from a vector).
template <class Use>
void WithTweenerOf(TweenModel::TweenType type, Use use) {
    const auto whole = [](Vec3 value) { return value; };
    const auto first = [](Vec3 value) { return value.x; };
    // The null pointers only carry a type for the generic lambdas to deduce, and are not
    // dereferenced.
    switch (type) {
        using enum TweenModel::TweenType;
        case Alpha: return use(static_cast<AlphaTweener*>(nullptr), first);
        case Volume: return use(static_cast<VolumeTweener*>(nullptr), first);
        case Positon: return use(static_cast<PositionTweener*>(nullptr), whole);
        case Scale: return use(static_cast<ScaleTweener*>(nullptr), whole);
        case rotation: return use(static_cast<RotationTweener*>(nullptr), whole);
        case Width: return use(static_cast<WidthTweener*>(nullptr), [](Vec3 value) { return std::trunc(value.x); });
        case Height: return use(static_cast<HeightTweener*>(nullptr), [](Vec3 value) { return std::trunc(value.y); });
        case Color:
            // Alpha is fixed at 1, so a colour tween cannot fade.
            return use(static_cast<ColorTweener*>(nullptr), [](Vec3 rgb) {
                return platform::Color{rgb.x, rgb.y, rgb.z, 1};
            });
    }
}

}  // namespace

REGISTER_COMPONENT(CorinTweenAnim)
REGISTER_COMPONENT(TweenModel)
REGISTER_COMPONENT(CorinSlider)
REGISTER_COMPONENT(PageAnimation)
REGISTER_COMPONENT(PageBaseAnimation)
REGISTER_COMPONENT(PageAnimator)
REGISTER_COMPONENT(PageUITweener)

void CorinTweenAnim::OnCreate() {
    widget = GetNode().Get<Widget>();
    if (IsInitScaleZero) GetNode().SetLocalScale(0);
}

// The start lies `delay` ahead: with 0.2, the elapsed time first runs from -0.2 up to 0.
void CorinTweenAnim::OnEnable() { movementStart = Time::RealNow() + delay; }

void CorinTweenAnim::OnFrame() {
    const auto elapsed = static_cast<float>(Time::RealNow() - movementStart);
    Pose(elapsed);
    if (elapsed <= duration) return;
    // Disabled before the callback, so that a handler calling Reset or Back really starts it
    // again.
    SetEnabled(false);
    AnimEnd();
}

void CorinTweenAnim::Pose(float elapsed) {
    // Backwards, 0.1 into a duration of 0.5 reads the curves at 0.4.
    const float time = IsBack ? duration - elapsed : elapsed;
    if (IsAnimOffset && !offsetCurve.IsEmpty()) GetNode().SetLocalPosition({0, offsetCurve.Evaluate(time), 0});
    if (IsAnimScale && !scaleCurve.IsEmpty()) GetNode().SetLocalScale(scaleCurve.Evaluate(time));
    if (IsAnimAlpha && !alphaCurve.IsEmpty() && widget) widget->SetAlpha(alphaCurve.Evaluate(time));
}

void TweenModel::OnCreate() {
    // The first record is kept, since a later one could catch the node in the middle of a tween.
    if (start_) return;
    const Node& node = GetNode();
    start_ = {node.LocalPosition(), node.LocalScale(), node.LocalEulerAngles()};
    if (const Area* area = node.Get<Area>()) start_->alpha = area->Alpha();
    if (const Widget* widget = node.Get<Widget>()) {
        start_->color = widget->GetColor();
        start_->size = widget->Size();
    }
}

void TweenModel::Play(bool isHide) {
    OnCreate();  // it may be played before its node is first active
    // Stops the tweeners of a former play without putting the node back.
    Remove(false);
    finishNum = 0;
    isPlaying = true;
    IsHide = isHide;
    for (const TweenData& data : tweenList) {
        WithTweenerOf(data.tweenType, [&]<class Kind>(Kind*, auto pick) {
            Kind& tweener = GetNode().GetOrAdd<Kind>();
            tweener.from = pick(Back ? data.To : data.From);
            tweener.to = pick(Back ? data.From : data.To);
            tweener.duration = data.Duration;
            tweener.style = data.playStyle;
            tweener.curve = data.Curve;
            tweener.delay = 0;
            // A tweener that already has this callback keeps any others beside it; otherwise the
            // assignment replaces them.
            if (const Delegate done(this, &TweenModel::OnTweenFinished); !tweener.onFinished.Contains(done)) {
                tweener.onFinished = done;
            }
            tweener.Restart();
        });
    }
}

// The tweeners are only stopped and serve the next play too: the city plays these several times a second.
void TweenModel::Remove(bool isRest) {
    for (const TweenData& data : tweenList) {
        WithTweenerOf(data.tweenType, [&]<class Kind>(Kind*, auto) {
            if (Kind* tweener = GetNode().Get<Kind>()) tweener->SetEnabled(false);
        });
    }
    if (isRest) End();
}

void TweenModel::OnTweenFinished() {
    // With three entries the third finish calls End. A finish that comes after isPlaying was
    // cleared is not counted.
    if (isPlaying && ++finishNum == tweenList.size()) End();
}

void TweenModel::End() {
    // With NotRest nothing is put back, and the node is not deactivated either.
    if (NotRest) return;
    // Remove(true) can lead here before the first play, and start_ is read below.
    OnCreate();
    finishNum = 0;
    isPlaying = false;

    Node& node = GetNode();
    node.SetActive(!IsHide);
    node.SetLocalScale(start_->scale);
    node.SetLocalEulerAngles(start_->angles);
    if (Area* area = node.Get<Area>()) area->SetAlpha(start_->alpha);
    if (Widget* widget = node.Get<Widget>()) {
        widget->SetColor(start_->color);
        widget->SetSize(start_->size);
    }
    node.SetLocalPosition(start_->position);
}

void TweenModel::SetMoveData(Vec3 from, Vec3 to, float duration) {
    for (TweenData& data : tweenList) {
        // Play copies these values into the tweeners, so a running tween keeps its old path until
        // the next play.
        if (data.tweenType != TweenType::Positon) continue;
        data.From = from;
        data.To = to;
        data.Duration = duration;
    }
}

void CorinSlider::Setvalue(float value) {
    const Ref panel = GetNode().Get<Panel>();
    // From -200 to 200, a value of 0.75 gives an x of 100. Values outside 0 to 1 are clamped, and
    // y is kept.
    panel->SetClipOffset({Lerp(StartValue, EndValue, Clamp01(value)), panel->ClipOffset().y});
    for (const Ref<Widget>& widget : upwidets) {
        if (widget) widget->UpdateAnchors();
    }
}

void CorinSlider::Call(std::string_view name, float argument) {
    if (name == "value") Setvalue(argument);
}

void PageAnimation::OnCreate() {
    // The other types leave the animator empty, which makes CanPlay false.
    if (animType == AnimType::ANIMATOR) animator = GetNode().Get<Animator>();
}

void PageAnimation::PlayAnim(int state, Delegate<> callBack) {
    if (!CanPlay()) return;
    // `state` is an index into clipNames, and `at` throws when it is out of range.
    const std::string& name = clipNames.at(state);
    mDuration = MyTools::GetClipLength(animator.Get(), name);
    isPlay = true;
    AnimEndCallBack = std::move(callBack);
    animator->SetEnabled(true);
    animator->Play(name);
    animator->Advance(0);
}

void PageAnimation::OnAfterFrame() {
    if (!isPlay || (mTime += Time::Delta()) <= mDuration) return;
    isPlay = false;
    mDuration = mTime = 0;
    animator->Advance(0);
    if (Panel* panel = animator->GetNode().Get<Panel>()) panel->SetAlpha(1);
    animator->SetEnabled(false);
    // Emptied before it is called, so the callback may start the next animation with a callback of
    // its own.
    std::exchange(AnimEndCallBack, nullptr)();
}

void PageAnimator::OnCreate() {
    if (!animator || !clip) return;
    // A longer duration is kept, while 0.3 with a clip of 0.5 becomes 0.5.
    duration = std::max(duration, clip->length);
    animator->SetEnabled(false);
}

void PageAnimator::Play() {
    if (!animator || !clip) return;
    animator->SetEnabled(true);
    animator->Play(IsOutAnim ? "out" : "in");
    AnimEnd();
}

void PageUITweener::OnCreate() {
    for (const Ref<Tweener>& tweener : uiTweeners) {
        // The tweener that ends last counts: 0.2 + 0.5 and 0 + 0.6 give 0.7.
        duration = std::max(duration, tweener->delay + tweener->duration);
        tweener->SetEnabled(false);
    }
}

}  // namespace game
