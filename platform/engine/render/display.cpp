/*
 * Opens SDL's video, a window and an OpenGL ES 3 context, and closes them in the reverse order.
 * The constructor starts the video and Create does the rest. Both open functions own the object
 * before they call Create, so a failure there still runs the destructor. The flag `exists_` holds
 * the program to one display at a time.
 */
#include "engine/render/display.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <stdexcept>
#include <vector>

#include "engine/render/gpu.h"
#include "engine/screen.h"

namespace platform {
namespace {

// Leaves room for the title bar and the desktop's own panels.
constexpr float kShareOfDesktop = 0.92f;

bool IsSet(const char* variable) { return SDL_getenv(variable) && *SDL_getenv(variable); }

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + " (" + SDL_GetError() + ")"); }

// A graphics driver keeps memory in its statics. Unloaded with the context, it would leak that each time.
void KeepLibrariesLoaded() {
    std::vector<std::string> names;
    const auto note = [](dl_phdr_info* library, size_t, void* list) {
        static_cast<std::vector<std::string>*>(list)->emplace_back(library->dlpi_name);
        return 0;
    };
    dl_iterate_phdr(note, &names);
    // RTLD_NOLOAD loads nothing new, it only finds what is already in memory, and RTLD_NODELETE
    // then keeps that there until the program ends.
    for (const std::string& name : names) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace

Display::Display(bool hidden) {
    if (exists_) throw std::logic_error("a display is already open");
    // The hints come before SDL_VideoInit, which reads several of them as it starts.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // In a window an interrupt asks the game to quit in the ordinary way; a tool keeps its own signals.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, hidden ? "1" : "0");
    if (SDL_VideoInit(hidden ? "offscreen" : nullptr) != 0) Fail("cannot open the display");
    // Set only once the video has started: a constructor that throws runs no destructor, and
    // nothing would clear the flag.
    exists_ = true;
}

std::unique_ptr<Display> Display::OpenWindow(const std::string& title) {
    // Left to itself the library settles for a window that nobody can see.
    if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") && !IsSet("SDL_VIDEODRIVER")) {
        throw std::runtime_error("cannot open a window: there is no display (DISPLAY is not set)");
    }
    std::unique_ptr<Display> display(new Display(false));
    // SDL tries its drivers in turn and can end at this one. Whoever names a driver in
    // SDL_VIDEODRIVER gets it without this check.
    if (!IsSet("SDL_VIDEODRIVER") && std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen") {
        throw std::runtime_error("cannot open a window: the display does not answer");
    }
    float scale = 1;
    if (SDL_Rect desktop; SDL_GetDisplayUsableBounds(0, &desktop) == 0) {
        // One scale for both axes keeps the shape, and it never exceeds 1. A 1080 x 1920 screen on
        // a usable desktop of 1920 x 1040 has room for 1.64 across and 0.498 down, so the window
        // becomes 538 x 957.
        const Vec2 room = Vec2(desktop.w, desktop.h) * kShareOfDesktop / Screen::Size();
        scale = std::min({scale, room.x, room.y});
    }
    const glm::ivec2 size = glm::round(Screen::Size() * scale);
    display->Create(title.c_str(), size.x, size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    return display;
}

std::unique_ptr<Display> Display::OpenHidden() {
    std::unique_ptr<Display> display(new Display(true));
    display->Create("", 1, 1, SDL_WINDOW_HIDDEN);
    return display;
}

void Display::Create(const char* title, int width, int height, unsigned flags) {
    // SDL chooses the window's pixel format by these attributes, so they are set before the window
    // is made.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);

    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               flags | SDL_WINDOW_OPENGL);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    // Covers a failed window too, as the context is then still null; SDL's own message tells which
    // it was.
    if (!context_) Fail("no OpenGL ES 3 driver was found");
    // Needs the context first, since creating it is what brings the driver's libraries into
    // memory.
    KeepLibrariesLoaded();
    gpu::Attach();
}

Display::~Display() {
    // Comes while the context still exists. It also runs when Create threw before Attach, so
    // Detach has to cope with that.
    gpu::Detach();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_VideoQuit();
    exists_ = false;
}

}  // namespace platform
