// What the race and the main city may know of the newbie guide.
#pragma once

#include "ui/base_ctrl.h"
#include "ui/text_tips.h"

namespace game {

class IGuide {
public:
    // A guide is under way, whether a step is on show or waits for its moment or its target.
    virtual bool IsPlaying() const = 0;
    // A step is on show and holds the input. While a step waits, the game plays as it does outside the guide.
    virtual bool HoldsInput() const = 0;
    // The step on show, or the one waiting.
    virtual int NowFrameId() const = 0;

protected:
    ~IGuide() = default;
};

// The guide page's controller; null while none is registered.
inline IGuide* FindGuide() {
    const auto* ctrl = PageCtrlManager::Instance().ctrl_dics.Find(std::string_view("GuideView"));
    return ctrl ? dynamic_cast<IGuide*>(ctrl->get()) : nullptr;
}

inline bool GuidePlays() {
    const IGuide* guide = FindGuide();
    return guide && guide->IsPlaying();
}

// While a guide step is on show, only what it asks for may happen; while one waits, the game is the player's.
inline bool GuideHoldsInput() {
    const IGuide* guide = FindGuide();
    return guide && guide->HoldsInput();
}

// The step under way, on show or waiting; 0 while no guide plays.
inline int GuideStep() { return GuidePlays() ? FindGuide()->NowFrameId() : 0; }

// The steps that the race shows at its hold points.
inline bool IsRaceStep(int step) {
    return step == UI_TEXT_TIPS::GuideFrames::CarRoad1 || step == UI_TEXT_TIPS::GuideFrames::CarRoad2;
}

}  // namespace game
