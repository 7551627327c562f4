#include "engine/engine.h"

#include <malloc.h>
#include <unistd.h>

#include <random>

#include "base/files.h"
#include "engine/application.h"
#include "engine/asset.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/physics/physics.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/render/graphics.h"
#include "engine/render/gui.h"
#include "engine/render/renderer.h"
#include "engine/scenes.h"
#include "engine/scheduler.h"
#include "engine/screen.h"
#include "engine/time.h"

namespace platform {

Engine::Engine(const EngineConfig& config) {
    // Decoded pictures and the driver's textures are large and come and go with pages and scenes. Left to itself, the
    // allocator raises the size from which it maps a block of its own to that of the largest block freed, keeps later
    // ones in its heaps, and does not give those back when they are freed. Set once, as the program starts its engine.
    mallopt(M_MMAP_THRESHOLD, 512 << 10);

    files::MakeFolders(config.dataFolder);
    if (access(config.dataFolder.c_str(), W_OK) != 0) throw FileError("cannot write to " + config.dataFolder);

    Application::dataPath_ = config.packageFolder;
    Application::persistentDataPath_ = config.dataFolder;
    Application::identifier_ = config.identifier;
    Application::quitRequested_ = false;
    Screen::width_ = config.screenWidth;
    Screen::height_ = config.screenHeight;
    Random::Seed(config.seed ? *config.seed : std::random_device()());
    Preferences::Load();
    Input::Reset();
    Time::Reset();
    Scheduler::Reset();
}

Engine::~Engine() {
    Scheduler::RunHook(&Component::OnQuit);
    Scenes::DestroyAll();
    Physics::Reset();
    Assets::Reset();
    Scheduler::FinishFrame();
    Graphics::Reset();
    Guarded(Preferences::Save);
}

Multicast<>& Engine::At(FramePhase phase) {
    static std::array<Multicast<>, 4> listeners;
    return listeners[static_cast<size_t>(phase)];
}

void Engine::RunFrame() {
    Time::BeginFrame();
    Log::DeliverWaiting();
    Scenes::RunRequests();

    Input::BeginFrame();
    Guarded(At(FramePhase::Pointer));
    Scheduler::RunFirstFrames();
    RunPhysics();
    Scheduler::RunHook(&Component::OnFrame);
    Guarded(At(FramePhase::Tweens));
    Scheduler::RunTimers();
    Scheduler::RunRoutines(Wait::Moment::Routines);

    // What this frame made has its first-frame hook before it is first seen.
    Scheduler::RunFirstFrames();
    Scheduler::RunHook(&Component::OnAfterFrame);
    Guarded(At(FramePhase::Layout));
    Renderer::ReportVisibility();
    Gui::BeginFrame();
    Scheduler::RunHook(&Component::OnGui);
    Guarded(At(FramePhase::Draw));

    Scheduler::RunRoutines(Wait::Moment::EndOfFrame);
    Scheduler::FinishFrame();
    Guarded(Preferences::Save);
}

void Engine::RunPhysics() {
    for (physicsDebt_ += Time::Delta(); physicsDebt_ >= Time::kPhysicsStep; physicsDebt_ -= Time::kPhysicsStep) {
        Scheduler::RunHook(&Component::OnPhysicsStep);
        Physics::Step();
    }
}

}  // namespace platform
