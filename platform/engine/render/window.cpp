#include "engine/render/window.h"

#include <SDL.h>

#include <algorithm>
#include <span>
#include <thread>
#include <vector>

#include "engine/application.h"
#include "engine/audio/speaker.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/render/display.h"
#include "engine/render/gpu.h"
#include "engine/render/graphics.h"
#include "engine/render/quad_batch.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/roster.h"
#include "engine/screen.h"

namespace platform {
namespace {

constexpr float kWheelNotch = 0.1f;
constexpr int kUsualRefreshRate = 60;
constexpr int kFramesMadeUp = 2;

void PostButton(const SDL_MouseButtonEvent& event, Vec2 position) {
    constexpr std::pair<int, int> kButtons[] = {{SDL_BUTTON_LEFT, Input::kLeftButton},
                                                {SDL_BUTTON_RIGHT, Input::kRightButton},
                                                {SDL_BUTTON_MIDDLE, Input::kMiddleButton}};
    for (const auto& [theirs, ours] : kButtons) {
        if (event.button == theirs) Input::PostMouseButton(ours, event.state == SDL_PRESSED, position);
    }
}

void PostKey(SDL_Keycode code) {
    constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
        {SDLK_BACKSPACE, Key::Backspace}, {SDLK_DELETE, Key::Delete},   {SDLK_LEFT, Key::Left},
        {SDLK_RIGHT, Key::Right},         {SDLK_HOME, Key::Home},       {SDLK_END, Key::End},
        {SDLK_RETURN, Key::Return},       {SDLK_KP_ENTER, Key::Return}, {SDLK_ESCAPE, Key::Escape}};
    for (const auto& [theirs, ours] : kKeys) {
        if (code == theirs) Input::PostKey(ours);
    }
}

// The pictures that something visible shows: of the widgets and of what the scenes hold.
std::span<const Texture* const> ShownPictures() {
    static std::vector<const Texture*> shown;
    shown.clear();
    for (const QuadBatch* batch : Roster<QuadBatch>::All()) {
        if (batch->visible && batch->texture) shown.push_back(batch->texture.get());
    }
    for (const Renderer* renderer : Roster<Renderer>::All()) {
        if (const auto& material = renderer->SharedMaterial(); material && material->texture) {
            shown.push_back(material->texture.get());
        }
    }
    return shown;
}

// A page hidden in the page cache, or a scene left, need not keep its pictures in the driver: when a page's worth of
// new ones is coming, the hidden ones go first, so that the two are not held at once. They are decoded again when
// they show again.
void MakeRoomForArrivals() {
    static std::vector<const Texture*> arriving;
    arriving.clear();
    const auto note = [](const Texture* texture) {
        const bool held = texture && (!texture->GpuCopy().restorable || gpu::HoldsCopy(texture->GpuCopy()));
        if (texture && !held && std::ranges::count(arriving, texture) == 0) arriving.push_back(texture);
    };
    for (const QuadBatch* batch : Roster<QuadBatch>::All()) note(batch->visible ? batch->texture.get() : nullptr);
    // Of the scenes' pictures, those decoded ahead are the large ones of a scene just loaded.
    for (const Renderer* renderer : Roster<Renderer>::All()) {
        const auto& material = renderer->SharedMaterial();
        const Texture* texture = material ? material->texture.get() : nullptr;
        if (texture && (texture->IsDecoding() || texture->IsDecoded())) note(texture);
    }
    int64_t pixels = 0;
    for (const Texture* texture : arriving) pixels += int64_t{texture->Width()} * texture->Height();
    if (pixels >= Texture::kLarge) gpu::ReleaseTexturesBut(ShownPictures());
}

// The last picture stays up, and the game goes on, rather than waiting for a texture. Pictures that come on screen
// together, such as a page of icons, are decoded on threads of their own if that would take longer than a frame.
bool AwaitsPictures() {
    MakeRoomForArrivals();
    static std::vector<const Texture*> fresh;
    fresh.clear();
    bool decoding = false;
    for (const QuadBatch* batch : Roster<QuadBatch>::All()) {
        const Texture* texture = batch->visible ? batch->texture.get() : nullptr;
        if (texture && texture->AwaitsDecoding() && std::ranges::count(fresh, texture) == 0) fresh.push_back(texture);
        decoding = decoding || (texture && texture->IsDecoding());
    }
    // Each picture goes to the driver as soon as it is decoded, and a few are decoded at a time, which bounds the
    // pixels held twice.
    for (const Texture* texture : ShownPictures()) {
        if (texture->IsDecoded()) gpu::HandOver(*texture);
    }
    int64_t pixels = 0;
    for (const Texture* texture : fresh) pixels += int64_t{texture->Width()} * texture->Height();
    const bool awaited = pixels >= Texture::kLarge;
    // The pictures that show come first: those of the bundles just loaded are decoded ahead only when none waits.
    if (awaited) std::ranges::for_each(fresh, &Texture::DecodeAhead);
    Texture::DecodeWaiting(std::ranges::any_of(fresh, &Texture::AwaitsDecoding));
    return awaited || decoding;
}

}  // namespace

Window::Window(const std::string& title) : display_(Display::OpenWindow(title)) {
    SDL_GL_SetSwapInterval(1);
    if (!speaker::Open()) Log::Warning("there is no sound device, so the game is silent");
    Engine::At(FramePhase::Draw) += Delegate(this, &Window::Present);
    Application::onOpenUrl += Delegate(this, &Window::OpenUrl);
}

Window::~Window() { speaker::Close(); }

void Window::Run(Engine& engine) {
    while (!Application::QuitRequested()) {
        ReadEvents();
        engine.RunFrame();
        WaitForNextFrame();
    }
}

void Window::ReadEvents() {
    if (Input::wantsText != static_cast<bool>(SDL_IsTextInputActive())) {
        Input::wantsText ? SDL_StartTextInput() : SDL_StopTextInput();
    }
    if (Screen::neverSleep == static_cast<bool>(SDL_IsScreenSaverEnabled())) {
        Screen::neverSleep ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    }
    for (SDL_Event event; SDL_PollEvent(&event);) HandleEvent(event);
}

void Window::WaitForNextFrame() {
    int rate = Application::targetFrameRate;
    if (SDL_DisplayMode mode; rate <= 0 && SDL_GetWindowDisplayMode(display_->Native(), &mode) == 0)
        rate = mode.refresh_rate;
    const auto period = std::chrono::nanoseconds(std::chrono::seconds(1)) / (rate > 0 ? rate : kUsualRefreshRate);
    // The beat holds through a frame that is a little late; a real stall is not made up for.
    nextFrame_ = std::max(nextFrame_ + period, std::chrono::steady_clock::now() - kFramesMadeUp * period);
    std::this_thread::sleep_until(nextFrame_);
}

Rect Window::Fit(Vec2 windowSize) {
    const Vec2 room = windowSize / Screen::Size();
    const Vec2 size = glm::round(Screen::Size() * std::min(room.x, room.y));
    return Rect::FromSize(glm::floor((windowSize - size) / 2.0f), size);
}

void Window::Present() {
    if (SDL_GetWindowFlags(display_->Native()) & SDL_WINDOW_MINIMIZED) return;
    glm::ivec2 pixels;
    SDL_GL_GetDrawableSize(display_->Native(), &pixels.x, &pixels.y);
    const Rect area = Fit(pixels);
    if (area.IsEmpty()) return;
    if (AwaitsPictures()) return gpu::PrepareCopyToWindow();
    // Drawn at the size it is shown in: sharper and cheaper than scaling a full-sized picture.
    Graphics::Draw(static_cast<int>(area.Size().x), static_cast<int>(area.Size().y), Graphics::WantsSmooth());
    gpu::CopyToWindow(static_cast<int>(area.min.x), static_cast<int>(area.min.y), area.Size() != Vec2(pixels));
    SDL_GL_SwapWindow(display_->Native());
    // A software driver keeps each batch of work, with the pictures it drew and its bins, until it takes that batch up
    // again; when it falls behind, further batches pile up beside it and hold what the last pages showed long after
    // they went. Waiting for it at the end of each frame keeps it to the batches of one.
    if (gpu::IsSoftware()) gpu::Finish();
}

void Window::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return Application::Quit();
        case SDL_MOUSEMOTION: return Input::PostMouseMove(ToScreen({event.motion.x, event.motion.y}));
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return PostButton(event.button, ToScreen({event.button.x, event.button.y}));
        case SDL_MOUSEWHEEL: return Input::PostWheel(Vec2(event.wheel.preciseX, event.wheel.preciseY) * kWheelNotch);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return HandleFinger(event.tfinger);
        case SDL_TEXTINPUT: return Input::PostText(event.text.text);
        case SDL_TEXTEDITING: return Input::PostComposition(event.edit.text);
        case SDL_KEYDOWN: return PostKey(event.key.keysym.sym);
    }
}

// Fingers are numbered from 0, each taking the lowest number that is free.
void Window::HandleFinger(const SDL_TouchFingerEvent& event) {
    if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    const bool down = event.type == SDL_FINGERDOWN, up = event.type == SDL_FINGERUP;
    auto slot = std::ranges::find(fingers_, down ? std::nullopt : std::optional<int64_t>(event.fingerId));
    if (slot == fingers_.end()) {
        if (!down) return;
        slot = fingers_.emplace(slot);
    }
    *slot = up ? std::nullopt : std::optional<int64_t>(event.fingerId);
    const TouchPhase phase = down ? TouchPhase::Began : up ? TouchPhase::Ended : TouchPhase::Moved;
    Input::PostTouch(static_cast<int>(slot - fingers_.begin()), phase, ToScreen(Vec2(event.x, event.y) * Size()));
}

void Window::OpenUrl(const std::string& url) {
    const bool isWeb = url.starts_with("https://") || url.starts_with("http://");
    if (!isWeb || SDL_OpenURL(url.c_str()) != 0) Log::Warning("cannot open " + url);
}

Vec2 Window::Size() const {
    glm::ivec2 size;
    SDL_GetWindowSize(display_->Native(), &size.x, &size.y);
    return size;
}

Vec2 Window::ToScreen(Vec2 windowPoint) const {
    const Rect area = Fit(Size());
    return (Vec2(windowPoint.x, Size().y - windowPoint.y) - area.min) / glm::max(area.Size(), 1.0f) * Screen::Size();
}

}  // namespace platform
