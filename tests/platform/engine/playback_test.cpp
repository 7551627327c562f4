#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <span>
#include <thread>

#include "base/files.h"
#include "base/json.h"
#include "engine/animator.h"
#include "engine/audio/audio.h"
#include "support/engine_test.h"

namespace test {
namespace {

using namespace platform;
using Playback = EngineTest;

// Two seconds of 8-bit mono at 8 kHz, with a chunk of odd size before the samples.
Bytes TwoSecondWav() {
    using namespace std::string_view_literals;
    Bytes wav = ToBytes(
        "RIFF\xB0\x3E\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1F\0\0\x40\x1F\0\0\1\0\x08\0note\3\0\0\0abc\0data\x80\x3E\0\0"sv);
    wav.resize(wav.size() + 16000, 128);
    return wav;
}

TEST_F(Playback, ASourceKeepsTimeWithoutADevice) {
    auto& source = Node::Create("music").Add<AudioSource>();
    source.SetClip(AudioClip::Decode({}, TwoSecondWav()));
    EXPECT_EQ(source.Clip()->Length(), 2);

    source.loop = true;
    source.SetPosition(1.5f);
    source.Play();
    StepSeconds(1);
    EXPECT_NEAR(source.Position(), 0.5f, 0.02f);

    source.SetEnabled(false);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());

    source.SetEnabled(true);
    source.loop = false;
    source.Play();
    StepSeconds(1.9);
    EXPECT_TRUE(source.IsPlaying());
    StepSeconds(0.2);
    EXPECT_FALSE(source.IsPlaying());

    EXPECT_THROW(AudioClip::Decode({}, ByteView(TwoSecondWav()).first(40)), ContentError);
}

TEST(Speaker, AStaleVoiceCannotStopTheNextSoundOnItsChannel) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(speaker::Open());
    const auto clip = AudioClip::Decode({}, TwoSecondWav());
    const speaker::Voice first = speaker::Play(*clip, 1, true, 1.5f);
    speaker::Stop(first);
    const speaker::Voice second = speaker::Play(*clip, 1, true);
    speaker::Stop(first);
    EXPECT_TRUE(speaker::IsSounding(second));
    speaker::Close();
    EXPECT_FALSE(speaker::IsSounding(second));
}

// A steady level, 16-bit mono at the speaker's rate, for so many seconds.
Bytes SteadyWav(int16_t level, float seconds) {
    using namespace std::string_view_literals;
    const auto samples = static_cast<uint32_t>(seconds * speaker::kSampleRate);
    Bytes wav = ToBytes("RIFF....WAVEfmt \x10\0\0\0\1\0\1\0....\0\0\0\0\2\0\x10\0data...."sv);
    const auto put = [&](size_t at, uint32_t value) {
        for (int byte = 0; byte < 4; ++byte) wav[at + byte] = static_cast<uint8_t>(value >> 8 * byte);
    };
    put(4, 36 + 2 * samples);
    put(24, speaker::kSampleRate);
    put(28, 2 * speaker::kSampleRate);
    put(40, 2 * samples);
    for (uint32_t i = 0; i < samples; ++i) wav.push_back(level & 0xFF), wav.push_back(level >> 8 & 0xFF);
    return wav;
}

// What the audio driver that writes to a file has played so far, read as it grows.
class Recording {
public:
    explicit Recording(std::string path) : path_(std::move(path)) {}

    // Reads on until `done` holds of all that has been played. Fails once `most` more samples have come without it, or
    // when the driver has stopped writing.
    void Await(const std::function<bool(std::span<const int16_t>)>& done, const std::string& what,
               size_t most = SIZE_MAX) {
        const size_t from = samples_.size();
        auto lastWrite = std::chrono::steady_clock::now();
        while (!done(samples_)) {
            ASSERT_LT(samples_.size() - from, most) << what;
            ASSERT_LT(std::chrono::steady_clock::now() - lastWrite, kStalled) << "the driver stopped writing: " << what;
            if (ReadOn()) lastWrite = std::chrono::steady_clock::now();
        }
    }

    const std::vector<int16_t>& Played() {
        while (ReadOn()) {
        }
        return samples_;
    }

private:
    static constexpr auto kStalled = std::chrono::seconds(30);

    // Only what has come since the last read; false, having let the driver run, when nothing has.
    bool ReadOn() {
        std::ifstream file(path_, std::ios::binary);
        file.seekg(static_cast<std::streamoff>(read_));
        char bytes[8192];
        file.read(bytes, sizeof bytes);
        const size_t got = static_cast<size_t>(file.gcount()) / sizeof(int16_t) * sizeof(int16_t);
        if (got == 0) {
            std::this_thread::yield();
            return false;
        }
        const size_t at = samples_.size();
        samples_.resize(at + got / sizeof(int16_t));
        std::memcpy(samples_.data() + at, bytes, got);
        read_ += got;
        return true;
    }

    std::string path_;
    size_t read_ = 0;
    std::vector<int16_t> samples_;
};

// Through the real mixer and the audio driver that writes what it plays to a file, in time as a device would play it:
// a sound starts at its volume at once, and a change of volume ramps over 30 ms, 1,323 samples, in a straight line.
TEST(Speaker, WhatIsPlayedStartsAtTheVolumeAndRampsToANewOne) {
    const TempFolder folder;
    const std::string played = folder / "played.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", played.c_str(), 1);
    ASSERT_TRUE(speaker::Open());
    const auto clip = AudioClip::Decode({}, SteadyWav(16000, 2));
    Recording recording(played);

    const speaker::Voice voice = speaker::Play(*clip, 0.5f);
    const auto sounds = [](std::span<const int16_t> heard) {
        return std::ranges::any_of(heard, [](int16_t sample) { return sample != 0; });
    };
    ASSERT_NO_FATAL_FAILURE(recording.Await(sounds, "a second played, all of it silence", speaker::kSampleRate));
    speaker::SetVolume(voice, 0.25f);
    // The driver writes through a buffer of its own: some blocks of the device behind.
    const size_t asked = recording.Played().size();
    ASSERT_NO_FATAL_FAILURE(recording.Await(
        [&](std::span<const int16_t> heard) { return heard.size() >= asked + 8192; }, "8,192 more samples"));
    speaker::Close();

    std::vector<int16_t> heard = recording.Played();
    heard.erase(heard.begin(), std::ranges::find_if(heard, [](int16_t sample) { return sample != 0; }));
    ASSERT_GT(heard.size(), 4096u);
    ASSERT_EQ(heard.front(), 8000);
    const auto ramp = std::ranges::find_if(heard, [](int16_t sample) { return sample != 8000; });
    const auto lowered = std::ranges::find(heard, 4000);
    ASSERT_GT(heard.end() - lowered, 2048);
    EXPECT_NEAR(lowered - ramp, 1323, 2);
    EXPECT_NEAR(ramp[1323 / 2], 6000, 5) << "half way down";
    for (auto sample = ramp; sample < lowered; ++sample) ASSERT_LE(std::abs(sample[0] - sample[-1]), 4);
    EXPECT_TRUE(std::all_of(lowered, lowered + 2048, [](int16_t sample) { return sample == 4000; }));
}

struct Lamp : Component, Animatable, AnimationListener {
    void Animate(std::string_view property, float value) override { glow = property == "glow" ? value : glow; }
    void OnAnimationEvent(std::string_view, std::string_view argument) override { events.emplace_back(argument); }

    float glow = 0;
    std::vector<std::string> events;
};

TEST_F(Playback, AnAnimatorPosesNodesRaisesEventsAndFollowsItsParameter) {
    Node& node = Make(R"({"children": [{"name": "arm"}], "components": {"Animator": {
        "transitions": [{"parameter": "state", "value": 1, "state": "out"}],
        "clips": [{"name": "idle", "loop": true, "events": [{"time": 0.25, "name": "Notify", "argument": "tick"}],
                   "tracks": [{"path": "arm", "property": "position.y", "curve": [[0, 0, 8, 8], [1, 8, 8, 8]]}]},
                  {"name": "out", "tracks": [{"property": "glow", "curve": [[0, 1], [2, 0.5]]}]}]}}})");
    const Lamp& lamp = node.Add<Lamp>();
    Animator& animator = *node.Get<Animator>();
    StepSeconds(1.5);
    EXPECT_NEAR(node.Find("arm")->LocalPosition().y, 4, 0.01f);
    EXPECT_THAT(lamp.events, testing::ElementsAre("tick", "tick"));

    animator.SetInteger("state", 1);
    animator.Advance(0);
    EXPECT_EQ(lamp.glow, 1);
    StepSeconds(3);
    EXPECT_EQ(lamp.glow, 0.5f);
    EXPECT_NEAR(animator.NormalizedTime(), 1.5f, 0.01f);

    node.SetActive(false);
    node.SetActive(true);
    EXPECT_EQ(animator.CurrentState(), "idle");
}

}  // namespace
}  // namespace test
