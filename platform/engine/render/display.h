// Inside the engine: a desktop window, or a hidden stand-in for one, with the graphics context that it carries.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace platform {

// There is one at a time.
class Display {
public:
    // Both throw one plain line when the machine cannot provide it.
    // The window has the shape of the screen, and is as large as the screen or as the desktop allows.
    static std::unique_ptr<Display> OpenWindow(const std::string& title);
    static std::unique_ptr<Display> OpenHidden();
    static bool Exists() { return exists_; }

    Display(const Display&) = delete;
    ~Display();

    SDL_Window* Native() const { return window_; }

private:
    explicit Display(bool hidden);
    void Create(const char* title, int width, int height, unsigned flags);

    static inline bool exists_ = false;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace platform
