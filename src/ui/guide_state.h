// What the race and the main city may know of the newbie guide.
#pragma once

#include "ui/base_ctrl.h"

namespace game {

class IGuide {
public:
    virtual bool IsPlaying() const = 0;
    // The step on show.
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
