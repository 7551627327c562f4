// The animations that page templates carry: the pop, lists of tweens, and a page's leaving.
#pragma once

#include "prelude.h"
#include "widgets/panel.h"
#include "widgets/tweener.h"

namespace game {

// Plays curves over real seconds each time it is enabled, and disables itself at the end.
class CorinTweenAnim : public Component {
public:
    Curve offsetCurve, alphaCurve, scaleCurve;
    bool IsAnimOffset = true, IsAnimAlpha = true, IsAnimScale = true;
    float delay = 0, duration = 0;
    bool IsInitScaleZero = false;
    bool IsBack = false;
    FIELDS(CorinTweenAnim, offsetCurve, alphaCurve, scaleCurve, IsAnimOffset, IsAnimAlpha, IsAnimScale, delay, duration,
           IsInitScaleZero, IsBack)

    Delegate<> AnimEnd;

    // Neither restarts an animation that is running.
    void Reset() { SetEnabled(true); }
    void Back() { IsBack = true, SetEnabled(true); }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override { OnEnable(); }
    void OnFrame() override;
    void Pose(float elapsed);

    Ref<Widget> widget;
    double movementStart = 0;
};

// Several tweens played together, after which the node is as it was.
class TweenModel : public Component {
public:
    enum class TweenType { Alpha, Color, Positon, Scale, rotation, Height, Width, Volume };
    NESTED_ENUM_NAMES(TweenType, Alpha, Color, Positon, Scale, rotation, Height, Width, Volume)

    struct TweenData {
        TweenType tweenType = TweenType::Alpha;
        Tweener::Style playStyle = Tweener::Style::Once;
        Vec3 From, To;  // a single value is x, but a height is y
        float Duration = 1;
        platform::Curve Curve;
        FIELDS(TweenData, tweenType, playStyle, From, To, Duration, Curve)
    };

    std::vector<TweenData> tweenList;
    bool Back = false;     // from To to From
    bool NotRest = false;  // the node stays as the tweens leave it
    FIELDS(TweenModel, tweenList, Back, NotRest)

    // With `isHide` the node is deactivated at the end.
    void Play(bool isHide = false);
    void Remove(bool isRest);
    void SetMoveData(Vec3 from, Vec3 to, float duration);

    bool isPlaying = false;

private:
    struct Pose {
        Vec3 position, scale, angles;
        float alpha = 1;
        platform::Color color;
        Vec2 size;
    };

    void OnCreate() override;
    void OnTweenFinished();
    void End();

    std::optional<Pose> start_;
    size_t finishNum = 0;
    bool IsHide = false;
};

// Slides a panel's clip region sideways, for a template to bind to a slider as the call "value".
class CorinSlider : public Component, public CallTarget {
public:
    float StartValue = 0, EndValue = 0;
    std::vector<Ref<Widget>> upwidets;  // anchored to the panel
    FIELDS(CorinSlider, StartValue, EndValue, upwidets)

    void Setvalue(float value);
    void Call(std::string_view name, float argument) override;
};

// Plays a state of the node's animator to its end.
class PageAnimation : public Component {
public:
    enum class AnimType { ANIMATOR, UITWEENER, UITWEENER_ANIMATOR };
    NESTED_ENUM_NAMES(AnimType, ANIMATOR, UITWEENER, UITWEENER_ANIMATOR)

    AnimType animType = AnimType::ANIMATOR;
    std::vector<std::string> clipNames{"empty", "BattlePauseView", "BattlePauseViewt_Out"};
    FIELDS(PageAnimation, animType, clipNames)

    bool CanPlay() const { return animator && !isPlay && IsRunning(); }
    // When it cannot play, it does not call back either.
    void PlayAnim(int state, Delegate<> AnimEndCallBack);

private:
    void OnCreate() override;
    void OnAfterFrame() override;

    Ref<Animator> animator;
    bool isPlay = false;
    float mDuration = 0, mTime = 0;
    Delegate<> AnimEndCallBack;
};

class PageBaseAnimation : public Component {
public:
    Delegate<> AnimEnd;

    virtual void Play() {}
};

class PageAnimator : public PageBaseAnimation {
public:
    Ref<Animator> animator;
    std::shared_ptr<AnimationClip> clip;
    bool IsOutAnim = false;
    float duration = 0;
    FIELDS(PageAnimator, animator, clip, IsOutAnim, duration)

    void Play() override;

private:
    void OnCreate() override;
};

class PageUITweener : public PageBaseAnimation {
public:
    std::vector<Ref<Tweener>> uiTweeners;
    bool UITweenerPlayRevers = false;
    float duration = 0;
    FIELDS(PageUITweener, uiTweeners, UITweenerPlayRevers, duration)

private:
    void OnCreate() override;
};

}  // namespace game
