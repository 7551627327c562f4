/*
 * Checks the audio manager against the real clips, and the speaker's fade on raw samples. The
 * fixture loads the sounds and writes down the name of each clip that starts to play, so that the
 * tests can compare what was heard with what was asked for. Time moves only by the steps a test
 * takes, so volumes are read at set moments during and after an effect.
 */
#include "core/audio_manager.h"

#include <gmock/gmock.h>

#include "core/delay_to_invoke.h"
#include "engine/audio/speaker.h"
#include "resources/asset_bundle_manager.h"
#include "resources/resource_manager.h"
#include "support/engine_test.h"

namespace game {
namespace {

using testing::ElementsAre;

struct Sound : test::EngineTest, Tracked {
    Sound() {
        // Subscribed once, before Boot, and still in force after a Restart: the test of the
        // switches boots a second time and goes on reading `heard`.
        AudioSource::onAnyPlay += {this, [this](const AudioClip& clip) { heard.emplace_back(clip.Name()); }};
        Boot();
    }

    // Sets the pointers in Common and loads the clips, and has to run again after each Restart. It
    // is a function of its own also because ASSERT_TRUE cannot be used in a constructor.
    void Boot() {
        Common::res = ResourceManager::Instance();
        Common::abManager = Common::res->GetNode().Add<AssetBundleManager>();
        Common::act = DelayToInvoke::Get(Common::res->GetNode(), false);
        bool loaded = false;
        Common::audio().LoadAllSoundClip([&] { loaded = true; });
        Step(10);
        ASSERT_TRUE(loaded);
    }

    std::vector<std::string> heard;
};

TEST_F(Sound, EveryKeyHasItsSoundAndNoneClips) {
    using Key = AudioConst;
    for (const char* key :
         {Key::Sound_Car_buy, Key::Sound_Car_go, Key::Sound_Car_start, Key::Sound_Dialog, Key::Sound_Get_gold,
          Key::Sound_Open_case, Key::Sound_Car_lvup, Key::Sound_Car_piaoyi, Key::Sound_Drift_start,
          Key::Sound_Drift_drift, Key::Sound_Drift_win, Key::Sound_Drift_lose, Key::Sound_Car_RunBG_Loop}) {
        AudioManager::Clip clip;
        Common::audio().getAudioClip(key, [&](const AudioManager::Clip& found) { clip = found; });
        ASSERT_TRUE(clip) << key;
        // Leaves out the 44 bytes ahead of the samples, which are then read as 16-bit values.
        const ByteView data = clip->Wav().subspan(44);
        std::vector<int16_t> samples(data.size() / 2);
        std::memcpy(samples.data(), data.data(), data.size());
        // The highest sample must be loud enough to hear and stay clear of 32767, where 16-bit
        // samples clip.
        EXPECT_THAT(std::ranges::max(samples), testing::AllOf(testing::Gt(4000), testing::Lt(30000))) << key;
        // A jump between the last sample and the first would click when the clip loops.
        EXPECT_NEAR(samples.front(), samples.back(), 100) << key << " clicks";
    }
}

// The race music is halved for each drift: over 30 ms, in blocks as the device asks for them, so that the wave makes
// no step larger than its own, nor one a listener hears as a click.
TEST_F(Sound, AChangeOfVolumeFadesWithoutAStepInTheWave) {
    AudioManager::Clip music;
    Common::audio().getAudioClip(AudioConst::Sound_Car_RunBG_Loop,
                                 [&](const AudioManager::Clip& found) { music = found; });
    ASSERT_TRUE(music);
    const ByteView data = music->Wav().subspan(44);
    std::vector<int16_t> samples(data.size() / 2);
    std::memcpy(samples.data(), data.data(), data.size());
    // Where the music is loudest, since that is where a sudden change would step furthest.
    const auto loudest = std::ranges::max_element(samples, {}, [](int16_t sample) { return std::abs(sample); });
    // The division rounds down to the start of a block, as the volume can only change between
    // blocks here: a peak at sample 5000 gives 4096. The fade of 1323 samples is longer than one
    // block, so it must carry on into the next.
    const size_t change = static_cast<size_t>(loudest - samples.begin()) / 1024 * 1024, faded = 1323;  // 30 ms
    ASSERT_GT(samples.size(), change + 4 * 1024);
    ASSERT_GT(std::abs(*loudest), 10000);
    // Hides the fixture's list of names: here it is the wave after the fade.
    std::vector<int16_t> heard = samples;
    speaker::Fade fade;
    fade.Start(1);
    for (size_t block = 0; block + 1024 <= samples.size(); block += 1024) {
        if (block == change) fade.Aim(0.5f);
        // The way back starts 3072 samples after the way down, well after that fade has ended.
        if (block == change + 3 * 1024) fade.Aim(1);
        fade.Apply(std::span(heard).subspan(block, 1024));
    }

    // Each step of the wave is the music's own, scaled, and what the gain moves in one sample: 0.5 / 1323 of the
    // loudest sample there can be.
    for (size_t i = 1; i < heard.size(); ++i) {
        // 0.5 / 1323 of 32768 is about 12.4; the rest of the 14 is room for rounding both samples.
        ASSERT_LE(std::abs(heard[i] - heard[i - 1]), std::abs(samples[i] - samples[i - 1]) + 14)
            << i - change << " samples after the change";
    }
    // One sample before the change, just after the fade down, in the middle of the quiet part, and
    // just after the fade up. The gains expected there are 1, 0.5, 0.5 and 1.
    for (const size_t at : {change - 1, change + faded + 1, change + 2 * 1024, change + 3 * 1024 + faded + 1}) {
        const float gain = at > change && at < change + 3 * 1024 ? 0.5f : 1;
        EXPECT_NEAR(heard[at], samples[at] * gain, 1) << at - change << " samples after the change";
    }
    // Half way through, it is half way down.
    EXPECT_NEAR(heard[change + faded / 2], samples[change + faded / 2] * 0.75f,
                std::abs(samples[change + faded / 2]) * 0.01f + 1);
}

TEST_F(Sound, TheSwitchesSilenceItAndSurviveARestart) {
    Common::audio().SetIsPlayEffectSound(false);
    Common::audio().SetIsPlayBGM(false);
    Restart();
    Boot();
    AudioManager& audio = Common::audio();
    audio.PlayBackgroundMusic("Car01");
    audio.PlayOneShotMusic("dialog");
    audio.PlayOneShotMusicWithChangeBg("Drift01", "ui", 0.5f);
    EXPECT_THAT(heard, ElementsAre());
    // The effect was not played, so it must not have turned the music down to 0.5 either.
    EXPECT_EQ(audio.Background->Volume(), 1);

    audio.SetIsPlayBGM(true);
    StepSeconds(5);
    // The music asked for while the switch was off starts now. The effects asked for then are not
    // made up for.
    EXPECT_THAT(heard, ElementsAre("car01"));
    EXPECT_TRUE(audio.Background->IsPlaying());
}

TEST_F(Sound, TheMusicComesBackUpAfterAnEffectEvenAMissingOne) {
    AudioManager& audio = Common::audio();
    audio.PlayBackgroundMusic("Car01", "music", 0.8f);
    audio.PlayOneShotMusicWithChangeBg("Drift01", "ui", 0.5f);
    // The effect still plays at 0.3 s and has ended by 0.6 s, when the music is back at its own
    // 0.8 and not at 1.
    StepSeconds(0.3);
    EXPECT_EQ(audio.Background->Volume(), 0.5f);
    StepSeconds(0.3);
    EXPECT_EQ(audio.Background->Volume(), 0.8f);

    // No clip means no end of a clip to wait for, yet the volume has to come back.
    audio.PlayOneShotMusicWithChangeBg("missing", "ui", 0.5f);
    Step(5);
    EXPECT_EQ(audio.Background->Volume(), 0.8f);
    EXPECT_THAT(heard, ElementsAre("car01", "drift01"));
}

}  // namespace
}  // namespace game
