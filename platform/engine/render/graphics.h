// Draws the scene as it stands. Without a window, a hidden graphics context is made on first need.
#pragma once

#include <string>

#include "engine/render/image.h"

namespace platform {

// Each of the drawing calls throws one plain line when the machine has no graphics driver.
class Graphics {
public:
    // The screen, at the chosen quality. Returns when the driver has finished.
    static void DrawFrame();
    // The screen at its best quality.
    static Image Capture();
    static void SavePng(const std::string& path);
    // Of the frame last drawn.
    static int DrawCalls();

private:
    friend class Engine;
    friend class Window;

    static void Draw(int width, int height, bool smooth);
    static bool WantsSmooth();
    static void Reset();
};

}  // namespace platform
