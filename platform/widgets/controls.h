// Buttons, toggles, bars and sliders. Those that are touched need a BoxCollider on their node.
#pragma once

#include "widgets/pointer.h"

namespace platform {

// Shrinks while it is pressed. What a click does is up to the node's EventListener, or to the calls bound here.
class Button : public Component, public PointerHandler {
public:
    Ref<Node> target;  // what shrinks; the node itself when empty
    float pressedScale = 0.92f;
    std::vector<BoundCall> clickCalls;
    FIELDS(Button, target, pressedScale, clickCalls)

    // A button that is switched off takes no touches and is grey.
    bool IsEnabled() const { return HasEnabledCollider(GetNode()); }
    void SetIsEnabled(bool enabled);

    void OnPress(bool isDown) override;
    void OnClick() override;

protected:
    void OnFrame() override;
    void OnDisable() override;

private:
    void Squeeze(float amount);

    bool pressed_ = false;
    float squeeze_ = 0;
    Vec3 restScale_;
};

// On or off; of the toggles with one group number above 0, one is on.
class Toggle : public Component, public PointerHandler {
public:
    int group = 0;
    bool optionCanBeNone = false;
    bool startsActive = false;
    bool instantTween = false;
    // Seen, with all below them, while the toggle is on and off.
    Ref<Widget> activeSprite, backSprite;
    // A highlight that a group shares, and where this toggle wants it.
    Ref<Node> light_obj, light_parent_obj;
    FIELDS(Toggle, group, optionCanBeNone, startsActive, instantTween, activeSprite, backSprite, light_obj,
           light_parent_obj)

    Multicast<Toggle&> onChange;

    // Before its first frame a toggle only notes the value. Later, one of a group cannot be switched off this way.
    bool Value() const { return started_ ? on_ : startsActive; }
    void SetValue(bool on);
    // These apply any value, and without fading; the first also lets the group reach a disabled toggle.
    void SetvalueRightNow(bool on);
    void SetsetValueReset(bool on);
    // Applies the value, and clears the starting state of the whole group.
    void SetvalueDisposStartsActive(bool on);

    // Called on every click, whether or not the value changed.
    void SetToggleOnClick(Delegate<Node&> onClick) { ToggleOnClick = std::move(onClick); }

    void OnClick() override;

protected:
    void OnEnable() override { Enlist(); }
    void OnDisable() override;
    void OnFirstFrame() override;

private:
    void Enlist();
    bool Accepts(bool on) const { return group == 0 || on || optionCanBeNone || canValueReset; }
    std::vector<Ref<Toggle>> Group() const;
    void Set(bool on);
    void Show(bool fade);

    Delegate<Node&> ToggleOnClick;
    bool canValueReset = false;
    bool started_ = false;
    bool on_ = false;
};

// Shows a value from 0 to 1 by how much of its foreground is drawn.
class ProgressBar : public Component {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    NESTED_ENUM_NAMES(Direction, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

    Ref<Widget> foreground;  // a sprite or picture
    Ref<Node> thumb;
    Direction direction = Direction::LeftToRight;
    int steps = 0;  // from 2 up, the value snaps to so many
    bool IsHaveMinAndMaxValue = false;
    float MinValue = 0, MaxValue = 0;
    std::vector<BoundCall> changeCalls;

    Multicast<float> onChange;

    float Value() const { return value_; }
    void SetValue(float value);

protected:
    void OnCreate() override { Show(); }
    virtual void Show();

    int Axis() const { return direction <= Direction::RightToLeft ? 0 : 1; }
    // Between a value and a fraction of the foreground from its left or bottom, both ways.
    float Flip(float value) const;
    void ShowSpan(float fromValue, float toValue, float thumbValue);

private:
    float value_ = 0;

    FIELDS(ProgressBar, foreground, thumb, direction, steps, IsHaveMinAndMaxValue, MinValue, MaxValue, changeCalls,
           value_)
};

// A bar that follows the finger, if its node has a collider.
class Slider : public ProgressBar, public PointerHandler {
public:
    FIELDS_WITH_BASE(Slider, ProgressBar, )

    Multicast<> onDragFinished;

    void OnPress(bool isDown) override;
    void OnDrag(Vec2) override;
    bool TakesDrags() const override { return true; }

protected:
    virtual float ValueAt(float placeOnTrack) const { return placeOnTrack; }
};

// A slider whose foreground is a handle that moves along the foreground's full length.
class ScrollBar : public Slider {
public:
    // As a fraction of the track.
    float BarSize() const { return barSize_; }
    void SetBarSize(float size);

protected:
    void Show() override;
    float ValueAt(float placeOnTrack) const override;

private:
    float barSize_ = 1;

    FIELDS_WITH_BASE(ScrollBar, Slider, barSize_)
};

}  // namespace platform
