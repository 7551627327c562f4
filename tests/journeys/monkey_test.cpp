// Half an hour of random play over a bad link. QUELLRUN_SEED plays another seed, or a failed one again.

#include "base/clock.h"
#include "data/app_data.h"
#include "device/overlays.h"
#include "engine/random.h"
#include "engine/screen.h"
#include "guide/guide_ctrl.h"
#include "journeys/city.h"
#include "pilot/journey.h"

namespace test {
namespace {

using game::AppData;

constexpr int kFramesASecond = 60;
constexpr int kPlayFrames = 30 * 60 * kFramesASecond;
constexpr int kLongestLock = 10 * kFramesASecond;

class Monkey : public Journey, public testing::WithParamInterface<uint64_t> {
protected:
    Monkey()
        : seed_(std::getenv("QUELLRUN_SEED") ? std::stoull(std::getenv("QUELLRUN_SEED")) : GetParam()), chance_(seed_) {
        options.seed = seed_;
        options.raceDriver = IsDrift() ? "drift" : "normal";
    }

    // Odd seeds are newcomers; the others have come far enough to meet every page. Within each kind the two race
    // drivers take turns: seeds of 0 and 1 modulo 4 drive the normal race, those of 2 and 3 the drift race.
    bool IsNewcomer() const { return seed_ % 2 == 1; }
    bool IsDrift() const { return seed_ / 2 % 2 == 1; }

    bool OneIn(int times) { return chance_.Range(0, times) == 0; }

    void Play(int frames) {
        for (; frames > 0; --frames, ++frame_) {
            pilot->Step();
            const auto* ui = game::UIManager::Instance.Get();
            const bool guided = ui && ui->UILockCount == game::GuideCtrl::LOCK_NUM;
            lockedFrames_ = pilot->Locked() && !guided && !overlays::IsVideoShowing() ? lockedFrames_ + 1 : 0;
            if (lockedFrames_ > kLongestLock) Fail("input stays locked by " + std::to_string(ui->UILockCount));
            if (pilot->Errors() > 0) Fail("an exception reached the engine");
        }
    }

    [[noreturn]] void Fail(const std::string& what) {
        throw std::runtime_error(fmt::format("seed {}, frame {}, pages {}: {}; last taps {}", seed_, frame_,
                                             testing::PrintToString(pilot->Pages()), what,
                                             testing::PrintToString(taps_)));
    }

    // Mostly something that can be touched; a drag may also end on what a lock keeps from touches.
    Vec2 Aim(bool dropping = false) {
        std::vector<Sighting> targets = pilot->Nodes();
        std::erase_if(targets, [&](const Sighting& seen) {
            if (overlays::IsVideoShowing()) return !seen.path.ends_with("/close") && !seen.path.ends_with("/claim");
            return !seen.takesTouches || (!dropping && seen.node != Pointer::Pick(seen.Center()));
        });
        if (targets.empty() || OneIn(8)) return Screen::Size() * Vec2(chance_.Value(), chance_.Value());
        const Sighting& target = targets[chance_.Range(0, static_cast<int>(targets.size()))];
        taps_.push_back(target.path);
        if (taps_.size() > 6) taps_.pop_front();
        return target.Center();
    }

    void Gesture() {
        const Vec2 from = Aim(), to = OneIn(3) ? Aim(true) : from;
        pilot->Press(from);
        Play(OneIn(10) ? chance_.Range(1, 60) : 1);
        for (int i = 1; i <= 3 && to != from; ++i) pilot->Move(Lerp(from, to, static_cast<float>(i) / 3)), Play(1);
        pilot->Release(to);
        // Now and then it sits still for long enough to see a video out.
        Play(OneIn(overlays::IsVideoShowing() ? 2 : 60) ? 6 * kFramesASecond : chance_.Range(1, 30));
    }

    void Mischief() {
        services::LocalServices& server = pilot->Services();
        if (OneIn(60)) server.DelayReplies(OneIn(3) ? chance_.Range(0.1f, 2.0f) : 0);
        if (OneIn(50)) server.RefuseNext();
        if (OneIn(400)) server.DropConnections();
        if (OneIn(100))
            SupplyOf(OneIn(2) ? AdNetwork::First : AdNetwork::Second) =
                OneIn(2) ? AdSupply::Plenty : AdSupply{chance_.Range(1, 3)};
    }

    bool IsInTheCity() const {
        return pilot->Pages() == std::vector<std::string>{"MainCityView"} && !pilot->Locked() &&
               !overlays::IsVideoShowing();
    }

    // Plays on until the city has stood by itself for a while and shows what the server holds.
    void ExpectToAgreeWithTheServer() {
        pilot->Services().DelayReplies(0);
        const auto agrees = [&] {
            return ShownBoard() == ServerBoard(*pilot) &&
                   AppData::CurGoldMoney.getStringValue() == pilot->Services().Snapshot().gold.getStringValue();
        };
        for (int attempt = 0; attempt < 2000; ++attempt) {
            if (!IsInTheCity()) {
                Gesture();
                continue;
            }
            int seconds = 0;
            for (; IsInTheCity() && seconds < 25; ++seconds) {
                for (int tenth = 0; tenth < 10; ++tenth) {
                    if (IsInTheCity() && agrees()) return;
                    Play(kFramesASecond / 10);
                }
            }
            if (!IsInTheCity()) continue;
            EXPECT_EQ(ShownBoard(), ServerBoard(*pilot));
            Fail("gold is " + AppData::CurGoldMoney.getStringValue() + ", not " +
                 pilot->Services().Snapshot().gold.getStringValue());
        }
        Fail("it never got back to the city");
    }

    const uint64_t seed_;
    Generator chance_;
    int frame_ = 0, lockedFrames_ = 0;
    std::deque<std::string> taps_;
};

// Twenty seeds, half of them newcomers, and half of each kind on either race, so that a fault that one seed in ten meets
// shows in every run.
INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, testing::Range<uint64_t>(1, 21));

TEST_P(Monkey, CannotBreakTheGame) {
    Launch().Services().PrepareNewRoles([&](services::Role& role) {
        if (IsNewcomer()) return;
        SkipIntroductions(role);
        SetBoard(role, 9, {9, 8, 8, 5, 5, 4});
        role.gold = game::Money(50'000'000);
        role.crystals = 2000;
        role.clearedStage = 20;
    });

    for (bool sameDay = true; frame_ < kPlayFrames;) {
        if (frame_ > kPlayFrames / 2 && std::exchange(sameDay, false)) Clock::Advance(24 * 3600);
        Mischief();
        Gesture();
    }
    ExpectToAgreeWithTheServer();
}

}  // namespace
}  // namespace test
