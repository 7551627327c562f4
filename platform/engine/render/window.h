// The game in a desktop window: it shows the phone's screen scaled to fit, feeds `Input` and lets sound be heard.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "base/ref.h"
#include "engine/math.h"

union SDL_Event;
struct SDL_TouchFingerEvent;

namespace platform {

class Display;
class Engine;

class Window : public Tracked {
public:
    // Made after the engine, whose frames it then shows. Throws one plain line without a display or graphics driver.
    explicit Window(const std::string& title);
    ~Window() override;

    // Runs frames at the app's target rate until the app quits or the window is closed.
    void Run(Engine& engine);

    // The parts of Run that come before and after a frame.
    void ReadEvents();
    void WaitForNextFrame();

    // The part of a window of this size that shows the screen.
    static Rect Fit(Vec2 windowSize);

private:
    void Present();
    void HandleEvent(const SDL_Event& event);
    void HandleFinger(const SDL_TouchFingerEvent& event);
    void OpenUrl(const std::string& url);
    Vec2 Size() const;
    Vec2 ToScreen(Vec2 windowPoint) const;

    std::unique_ptr<Display> display_;
    std::chrono::steady_clock::time_point nextFrame_;
    std::vector<std::optional<int64_t>> fingers_;  // the system's id of each finger that is down
};

}  // namespace platform
