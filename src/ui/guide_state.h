// What the race and the main city may know of the newbie guide.
#pragma once

#include "ui/base_ctrl.h"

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

}  // namespace game
