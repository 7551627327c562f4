#include <gmock/gmock.h>

#include <cstdlib>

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
