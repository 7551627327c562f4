// The phone screen as the game sees it: a fixed number of pixels, origin bottom left, whatever the window's size.
#pragma once

#include "engine/math.h"

namespace platform {

class Screen {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static Vec2 Size() { return {width_, height_}; }
    static float Aspect() { return static_cast<float>(width_) / static_cast<float>(height_); }

    static inline bool neverSleep = false;

private:
    friend class Engine;
    static inline int width_ = 750, height_ = 1334;
};

}  // namespace platform
