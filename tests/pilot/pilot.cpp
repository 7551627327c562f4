/*
 * Drives the game frame by frame and reads back what is on screen. Gestures queue input events and
 * then call `Step`, which lets requests land, moves the clock and runs one engine frame. The
 * waiting calls are built on `StepUntil`, so their limits are in game time. Finding a node starts
 * from `Nodes`, which projects the visible widgets and touch areas to screen pixels and is
 * computed anew on each call. An empty `clockFile_` marks the real clock, and the methods that
 * deal with time branch on it.
 */
#include "pilot/pilot.h"

#include <fmt/format.h>

#include <fstream>
#include <thread>

#include "base/clock.h"
#include "base/files.h"
#include "base/in_flight.h"
#include "base/text.h"
#include "engine/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/screen.h"
#include "services/local_services.h"
#include "ui/base_ctrl.h"
#include "ui/text_tips.h"
#include "widgets/canvas.h"
#include "widgets/label.h"
#include "widgets/pointer.h"

namespace test {
namespace {

constexpr int64_t kFirstMorning = 1'767'582'000;  // 2026-01-05 03:00 UTC
// Bounds a single wait for requests in flight, during which the virtual clock stands still.
constexpr double kPatienceSeconds = 60;

game::UIManager* Manager() { return game::UIManager::Instance.Get(); }

// The camera must draw the layer of the panel. Cameras that take touches are tried first, then one
// below the panel's own root. With a null result the panel is left out of `Nodes`.
const Camera* CameraOf(const Panel& panel) {
    const auto sees = [&](const Camera* camera) { return camera->cullingMask.Has(panel.GetNode().Layer()); };
    for (const EventCamera* events : EventCamera::All()) {
        if (events->GetCamera() && sees(events->GetCamera())) return events->GetCamera();
    }
    // The phone's own screen has a camera that takes no touches.
    const WidgetRoot* root = panel.GetNode().GetInParents<WidgetRoot>();
    const Camera* own = root ? root->GetNode().GetInChildren<Camera>() : nullptr;
    return own && sees(own) ? own : nullptr;
}

// The last name must be the node's own, and the earlier ones must occur above it in order, with
// gaps allowed. For "UI/ShopView/0003/row/btn_buy" and "ShopView/0003/btn_buy", `next` moves on at
// ShopView and at 0003, then rests on btn_buy, which equals the last step.
bool Matches(std::string_view path, std::string_view names) {
    const auto steps = text::Split(path, '/'), wanted = text::Split(names, '/');
    auto next = wanted.begin();
    // The comparison adds 1 or 0 to the iterator. The loop stops with `next` on the last name, so
    // it is never moved past the end.
    for (size_t i = 0; i + 1 < steps.size() && next + 1 != wanted.end(); ++i) next += steps[i] == *next;
    return next + 1 == wanted.end() && steps.back() == wanted.back();
}

}  // namespace

void SkipIntroductions(services::Role& role) {
    role.guideDone = game::UI_TEXT_TIPS::GuideId::MergeCar;
    // Copies the login time, so `lastLoginAt` must be set before this is called.
    role.signedInAt = role.lastLoginAt;
    role.signInDays = 1;
}

Pilot::Pilot(game::Options options) {
    if (options.settings.empty()) {
        // The virtual clock of a home goes on where it stopped, so that its services never see time run backwards.
        clockFile_ = options.home + "/pilot_clock";
        // A missing file or one that holds no number counts as 0, and the first morning then wins
        // below.
        const int64_t stored =
            files::IsFile(clockFile_) ? text::TryParse<int64_t>(files::ReadText(clockFile_)).value_or(0) : 0;
        // An already virtual clock also counts, so a second pilot in the same process does not
        // turn back the time set by the first.
        Clock::MakeVirtual(std::max({stored, kFirstMorning, Clock::IsVirtual() ? Clock::UnixSeconds() : 0}));
        if (!options.seed) options.seed = 1;
    }
    // The app starts last, so that it sees the virtual clock and the seed from its first moment.
    app_.emplace(options);
}

Pilot::~Pilot() {
    // The app goes first, so that the time stored below is later than anything it does while
    // closing. The added second puts the next start beyond the second in which this one ended.
    app_.reset();
    if (!clockFile_.empty()) RememberClock(Clock::UnixSeconds() + 1);
}

void Pilot::RememberClock(int64_t unixSeconds) {
    remembered_ = unixSeconds;
    std::ofstream(clockFile_) << unixSeconds;
}

services::LocalServices& Pilot::Services() {
    if (!app_->Services()) throw std::logic_error("the services run in another process");
    return *app_->Services();
}

void Pilot::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        PrepareFrame();
        RunFrame();
    }
}

void Pilot::PrepareFrame() {
    // On the real clock a frame only sleeps for its length; requests land whenever they do.
    if (clockFile_.empty()) return std::this_thread::sleep_for(std::chrono::duration<double>(frameTime));
    // The order matters: requests are served and have landed before the clock moves, so their real
    // duration never enters game time.
    Services().Pump();
    if (waitForWork && !InFlight::Wait(kPatienceSeconds)) throw std::runtime_error("a request never landed");
    Clock::Advance(frameTime);
    // The file holds a time up to five seconds ahead, so even a process that ends without the
    // destructor leaves a time not yet passed. At 100 it stores 105 and writes again only when the
    // clock gets there.
    if (Clock::UnixSeconds() >= remembered_) RememberClock(Clock::UnixSeconds() + 5);
}

// Rounds because the quotient can fall just short of a whole number: 0.5 seconds at 1/60 must be
// 30 frames, not 29.
void Pilot::StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds / frameTime))); }

bool Pilot::StepUntil(const std::function<bool()>& done, double seconds) {
    // The condition is tested before the first step, so one that already holds costs no frame. It
    // is called once more for the result and should have no side effects.
    for (; seconds > 0 && !done(); seconds -= frameTime) Step();
    return done();
}

std::vector<std::string> Pilot::Pages() const {
    // There may be no manager yet while the game starts. Answering with nothing open lets a wait
    // begin right after launch.
    return Manager() ? Manager()->OpenViews() : std::vector<std::string>();
}
bool Pilot::IsOpen(std::string_view view) const { return std::ranges::count(Pages(), view) > 0; }
bool Pilot::Locked() const { return Manager() && Manager()->UILockCount > 0; }
std::string Pilot::Toast() const { return Manager() ? Manager()->ToastText() : ""; }
int Pilot::Errors() const { return Log::ExceptionCount(); }

std::vector<Sighting> Pilot::Nodes() const {
    std::vector<Sighting> seen;
    for (const Panel* panel : Canvas::Panels()) {
        const Camera* camera = CameraOf(*panel);
        if (!camera) continue;
        const size_t first = seen.size();
        // Returns the entry for a node, made on first sight, or null when less than a pixel of it
        // is left after clipping or it is off screen. The pointer is into `seen` and holds only
        // until the next entry is added, so callers use it at once.
        const auto sight = [&](Node& node, Rect local) -> Sighting* {
            Rect world = local.Transformed(node.WorldMatrix());
            if (const auto clip = panel->WorldClip()) world = world.Intersection(*clip);
            const Rect rect{camera->WorldToScreen({world.min, 0}), camera->WorldToScreen({world.max, 0})};
            if (rect.Size().x < 1 || rect.Size().y < 1 || !rect.Overlaps({{}, Screen::Size()})) return nullptr;

            // Only entries of this panel are searched. A node with both a widget and a touch area
            // gets one entry, which keeps the rectangle seen first.
            const auto known =
                std::find_if(seen.begin() + first, seen.end(), [&](auto& other) { return other.node == &node; });
            if (known != seen.end()) return &*known;
            const Vec2 center = glm::round(rect.Center()), size = glm::round(rect.Size());
            return &seen.emplace_back(Sighting{node.Path(), center.x, center.y, size.x, size.y, {}, node});
        };

        panel->ForEachVisibleWidget([&](Widget& widget) {
            Sighting* sighting = sight(widget.GetNode(), widget.LocalRect());
            if (const auto* label = dynamic_cast<const Label*>(&widget); label && sighting)
                sighting->text = label->Text();
        });
        for (const Panel::TouchTarget& target : panel->TouchTargets()) {
            if (!panel->IsVisible(target)) continue;
            if (Sighting* sighting = sight(target.collider->GetNode(), Pointer::TouchRect(target)))
                sighting->takesTouches = true;
        }
    }
    return seen;
}

std::optional<Sighting> Pilot::TryFind(std::string_view names) const {
    const std::vector<Sighting> seen = Nodes();
    // `Nodes` runs from back to front, so the search from the end finds the frontmost match.
    const auto found =
        std::find_if(seen.rbegin(), seen.rend(), [&](const Sighting& each) { return Matches(each.path, names); });
    return found == seen.rend() ? std::nullopt : std::optional(*found);
}

Sighting Pilot::Find(std::string_view names) const {
    if (auto found = TryFind(names)) return *found;
    throw std::runtime_error(fmt::format("{} is not on screen; open are: {}", names, fmt::join(Pages(), ", ")));
}

void Pilot::Press(Vec2 point) { Input::PostMouseButton(Input::kLeftButton, true, point); }
void Pilot::Move(Vec2 point) { Input::PostMouseMove(point); }
void Pilot::Release(Vec2 point) { Input::PostMouseButton(Input::kLeftButton, false, point); }
void Pilot::Type(std::string_view text) { Input::PostText(text); }

void Pilot::Tap(Vec2 point) {
    Press(point);
    Release(point);
    Step(2);
}

void Pilot::Drag(Vec2 from, Vec2 to, int frames) {
    Press(from);
    Step();
    for (int i = 1; i <= frames; ++i) {
        // The last move, at i equal to `frames`, lands exactly on `to`. Press and release have
        // frames of their own, so the default drag takes 12.
        Move(Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
        Step();
    }
    Release(to);
    Step();
}

void Pilot::Tap(std::string_view names) {
    const auto takesTap = [&] {
        const auto target = TryFind(names);
        // What the phone shows over the app takes its own taps, and may take all.
        if (target && target->path.starts_with("Phone/")) return true;
        if (Input::coverCount > 0) return false;
        const Node* hit = target ? Pointer::Pick(target->Center()) : nullptr;
        // The pick may return a child of the named node or a parent that takes touches for it. A
        // node from elsewhere means something lies in front.
        if (!hit || !(target->node->IsWithin(*hit) || hit->IsWithin(*target->node))) return false;
        const EventListener* listener = hit->Get<EventListener>();
        // A node without a listener is ready; one whose listener reports `IsHaveClick` is waited
        // for.
        return !listener || !listener->IsHaveClick();
    };
    if (!StepUntil(takesTap, 10)) {
        // If the node never came on screen, `Find` throws its own message here. Otherwise the
        // error names the node that would have got the tap.
        const Node* hit = Pointer::Pick(Find(names).Center());
        throw std::runtime_error(
            fmt::format("{} takes no tap; that would go to {}", names, hit ? hit->Path() : "nothing"));
    }
    // No frame has run since the last check, so this is the place that was just tested.
    Tap(Find(names).Center());
}

void Pilot::Open(std::string_view view) {
    if (!Manager() || !game::PageCtrlManager::Instance().ctrl_dics.contains(view)) {
        throw std::runtime_error(fmt::format("there is no page {}", view));
    }
    // Runs no frame; `WaitForPage` is what waits for the page.
    Manager()->OpenUIByName(view);
}

void Pilot::WaitForPage(std::string_view view, double seconds) {
    if (StepUntil([&] { return IsOpen(view) && !Locked(); }, seconds)) return;
    throw std::runtime_error(fmt::format("{} did not come; input is {} and open are: {}", view,
                                         Locked() ? "locked" : "free", fmt::join(Pages(), ", ")));
}

void Pilot::Shot(const std::string& file) { Graphics::SavePng(file); }

}  // namespace test
