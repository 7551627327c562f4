// Plays the whole game without a window, through the real input path. One pilot to a process.
//
// With the services in this process, all share a virtual clock and each frame waits for the requests in flight, so
// a run is repeatable and an hour takes seconds. With a settings file the clock is real.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "base/reflect.h"
#include "engine/node.h"

namespace services {
struct Role;
}

namespace test {

using namespace platform;

// A visible widget or touch area, in screen pixels.
struct Sighting {
    std::string path;
    float x = 0, y = 0, w = 0, h = 0;  // the centre, and the size
    std::optional<std::string> text;
    FIELDS(Sighting, path, x, y, w, h, text)

    Ref<Node> node;
    bool takesTouches = false;

    Vec2 Center() const { return {x, y}; }
};

// For PrepareNewRoles: the role has done the guide and signed in today.
void SkipIntroductions(services::Role& role);

class Pilot {
public:
    static constexpr double kFrame = 1.0 / 60;

    explicit Pilot(game::Options options);
    ~Pilot();

    // Throws when they run elsewhere.
    services::LocalServices& Services();

    void Step(int frames = 1);
    // The two halves of a step: letting requests land and moving the clock, and the frame itself.
    void PrepareFrame();
    void RunFrame() { app_->GetEngine().RunFrame(); }
    void StepSeconds(double seconds);
    // False if `done` did not come true within that much game time.
    bool StepUntil(const std::function<bool()>& done, double seconds = 20);
    double frameTime = kFrame;
    bool waitForWork = true;  // cleared to watch a transfer while it is under way

    // The view names of the open pages, oldest first.
    std::vector<std::string> Pages() const;
    bool IsOpen(std::string_view view) const;
    bool Locked() const;
    std::string Toast() const;
    // Exceptions that have reached the engine.
    int Errors() const;
    // Back to front.
    std::vector<Sighting> Nodes() const;

    // By names from a node's path, in order and ending in its own: "btn_close", "ShopView/0003/btn_buy".
    // The frontmost that matches. Find throws when none is seen.
    std::optional<Sighting> TryFind(std::string_view names) const;
    Sighting Find(std::string_view names) const;
    bool Sees(std::string_view names) const { return TryFind(names).has_value(); }
    std::string Text(std::string_view names) const { return Find(names).text.value_or(""); }

    // Seen by the next frame.
    void Press(Vec2 point);
    void Move(Vec2 point);
    void Release(Vec2 point);
    void Type(std::string_view text);

    // These step through the gesture.
    void Tap(Vec2 point);
    void Drag(Vec2 from, Vec2 to, int frames = 10);
    // First waits, as a player would, until the node takes a tap; throws if it never does.
    void Tap(std::string_view names);

    // Throws for an unknown view name.
    void Open(std::string_view view);
    // Waits until the page is open and input is free; throws if that never happens.
    void WaitForPage(std::string_view view, double seconds = 20);

    void Shot(const std::string& file);

private:
    void RememberClock(int64_t unixSeconds);

    std::string clockFile_;  // empty on the real clock
    int64_t remembered_ = 0;
    std::optional<game::App> app_;
};

}  // namespace test
