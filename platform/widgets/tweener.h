// Components that animate one property of their node. A tweener plays while it is enabled, so one that a template
// leaves enabled starts by itself; played once, it disables itself at the end.
#pragma once

#include "engine/curve.h"
#include "widgets/widget.h"

namespace platform {

class Tweener : public Component {
public:
    enum class Style { Once, Loop, PingPong };
    NESTED_ENUM_NAMES(Style, Once, Loop, PingPong)

    Style style = Style::Once;
    Curve curve;  // over 0 to 1; linear when empty
    float delay = 0;
    float duration = 1;
    bool ignoreTimeScale = true;
    std::vector<BoundCall> finishCalls;
    FIELDS(Tweener, style, curve, delay, duration, ignoreTimeScale, finishCalls)

    Multicast<> onFinished;

    // From wherever it stands.
    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // To where the present direction starts; the delay applies again.
    void ResetToBeginning();
    void Restart();

    // How far along it is, 0 to 1. Setting it changes nothing on the node until the next frame played.
    float Factor() const { return factor_; }
    void SetFactor(float factor) { factor_ = Clamp01(factor); }

protected:
    virtual void Apply(float amount) = 0;

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDisable() override { waited_ = 0; }

private:
    void Sample() { Apply(curve.Evaluate(factor_, factor_)); }

    float factor_ = 0;
    float waited_ = 0;
    bool forward_ = true;
};

template <class Self, class Value>
class TweenerOf : public Tweener {
public:
    Value from{}, to{};
    FIELDS_WITH_BASE(TweenerOf, Tweener, from, to)

    // Plays once on the node, from the property's present value, with the node's tweener of this kind or a new one.
    static Self& Begin(Node& node, float duration, Value to) {
        Self& tweener = node.GetOrAdd<Self>();
        tweener.from = tweener.Current();
        tweener.to = to;
        tweener.duration = duration;
        tweener.delay = 0;
        tweener.style = Style::Once;
        tweener.onFinished.Clear();
        tweener.Restart();
        return tweener;
    }

protected:
    void Apply(float amount) override { static_cast<Self*>(this)->SetCurrent(Lerp(from, to, amount)); }
};

// Of the node's widget or panel.
struct AlphaTweener : TweenerOf<AlphaTweener, float> {
    FIELDS_WITH_BASE(AlphaTweener, TweenerOf, )
    float Current() const;
    void SetCurrent(float alpha);
};

struct ColorTweener : TweenerOf<ColorTweener, Color> {
    FIELDS_WITH_BASE(ColorTweener, TweenerOf, )
    Color Current() const;
    void SetCurrent(Color color);
};

struct PositionTweener : TweenerOf<PositionTweener, Vec3> {
    FIELDS_WITH_BASE(PositionTweener, TweenerOf, )
    Vec3 Current() const { return GetNode().LocalPosition(); }
    void SetCurrent(Vec3 position) { GetNode().SetLocalPosition(position); }
};

struct ScaleTweener : TweenerOf<ScaleTweener, Vec3> {
    FIELDS_WITH_BASE(ScaleTweener, TweenerOf, )
    Vec3 Current() const { return GetNode().LocalScale(); }
    void SetCurrent(Vec3 scale) { GetNode().SetLocalScale(scale); }
};

// Euler angles, each by itself, so that it can make whole turns.
struct RotationTweener : TweenerOf<RotationTweener, Vec3> {
    FIELDS_WITH_BASE(RotationTweener, TweenerOf, )
    Vec3 Current() const { return GetNode().LocalEulerAngles(); }
    void SetCurrent(Vec3 angles) { GetNode().SetLocalEulerAngles(angles); }
};

struct WidthTweener : TweenerOf<WidthTweener, float> {
    FIELDS_WITH_BASE(WidthTweener, TweenerOf, )
    float Current() const;
    void SetCurrent(float width);
};

struct HeightTweener : TweenerOf<HeightTweener, float> {
    FIELDS_WITH_BASE(HeightTweener, TweenerOf, )
    float Current() const;
    void SetCurrent(float height);
};

// Of the node's audio source.
struct VolumeTweener : TweenerOf<VolumeTweener, float> {
    FIELDS_WITH_BASE(VolumeTweener, TweenerOf, )
    float Current() const;
    void SetCurrent(float volume);
};

}  // namespace platform
