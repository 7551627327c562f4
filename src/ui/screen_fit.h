// Components that fit nodes and cameras to the screen's shape, and frames to their content.
#pragma once

#include "prelude.h"
#include "widgets/sprite.h"

namespace game {

// How a node follows the ratio of the screen's shape to the design's, which is above 1 on a wider screen.
enum class ScaleType {
    Both,
    Small,         // only on a wider screen
    Big,           // only on a taller one
    Custom,        // by a tenth at most
    Confine1fBig,  // shrinks on a wider screen
    Positon_x,
    Positon_y,
};
ENUM_NAMES(ScaleType, Both, Small, Big, Custom, Confine1fBig, Positon_x, Positon_y)

class ScreenFit : public Component {
public:
    float sourceWidth = 750, sourceHeight = 1334;
    FIELDS(ScreenFit, sourceWidth, sourceHeight)

    static constexpr float MAX_ROTE = 1.1f, MIN_ROTE = 0.9f;

protected:
    float ScreenRatio() const;
    float Factor(ScaleType type) const;
};

class AutoScale : public ScreenFit {
public:
    ScaleType scleType = ScaleType::Both;
    FIELDS_WITH_BASE(AutoScale, ScreenFit, scleType)

private:
    void OnFirstFrame() override;
};

class AutoStretch : public ScreenFit {
public:
    enum class Style { Horizontal, Vertical };
    NESTED_ENUM_NAMES(Style, Horizontal, Vertical)

    ScaleType scaleType = ScaleType::Both;
    Style stretchStyle = Style::Horizontal;
    FIELDS_WITH_BASE(AutoStretch, ScreenFit, scaleType, stretchStyle)

private:
    void OnCreate() override;
};

// Widens the field of view of a camera set up for a landscape screen.
class AutoCamera : public ScreenFit {
public:
    AutoCamera() { sourceWidth = 1024, sourceHeight = 576; }

    ScaleType scleType = ScaleType::Both;
    FIELDS_WITH_BASE(AutoCamera, ScreenFit, scleType)

private:
    void OnFirstFrame() override;
};

// Sizes the node's widget to the part of the screen that content may use, for others to anchor to.
class UIContentFit : public ScreenFit {
public:
    enum class FitEnum { FitLiuHai, FullScreen };  // the first keeps clear of a notch
    NESTED_ENUM_NAMES(FitEnum, FitLiuHai, FullScreen)

    FitEnum fitType = FitEnum::FitLiuHai;
    bool IsAd = false;  // leaves room for the top banner
    Ref<Widget> w;
    FIELDS_WITH_BASE(UIContentFit, ScreenFit, fitType, IsAd, w)

    // The tallest shape that is filled to the top.
    static inline float MAX_ROTE = 2.05f;

private:
    void OnCreate() override;
};

// A frame that takes the size of the widgets below `target`, and is not seen before it has.
class ClacWidgetBounds : public Component {
public:
    enum class Moment { OnEnable, EveryFrame, FirstFrame };
    NESTED_ENUM_NAMES(Moment, OnEnable, EveryFrame, FirstFrame)

    Ref<Node> target;
    Ref<Widget> widget;  // the node's own when empty
    Ref<Sprite> sprite;
    Moment exeCute = Moment::OnEnable;
    FIELDS(ClacWidgetBounds, target, widget, sprite, exeCute)

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override { Resize(); }
    void OnFrame() override;
    void OnDisable() override;

    void Resize();
    void Show(bool show);
};

}  // namespace game
