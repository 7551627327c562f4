#include "core/audio_manager.h"

#include <gmock/gmock.h>

#include "core/delay_to_invoke.h"
#include "resources/asset_bundle_manager.h"
#include "resources/resource_manager.h"
#include "support/engine_test.h"

namespace game {
namespace {

using testing::ElementsAre;

struct Sound : test::EngineTest, Tracked {
    Sound() {
        AudioSource::onAnyPlay += {this, [this](const AudioClip& clip) { heard.emplace_back(clip.Name()); }};
        Boot();
    }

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
        const ByteView data = clip->Wav().subspan(44);
        std::vector<int16_t> samples(data.size() / 2);
        std::memcpy(samples.data(), data.data(), data.size());
        EXPECT_THAT(std::ranges::max(samples), testing::AllOf(testing::Gt(4000), testing::Lt(30000))) << key;
        EXPECT_NEAR(samples.front(), samples.back(), 100) << key << " clicks";
    }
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
    EXPECT_EQ(audio.Background->Volume(), 1);

    audio.SetIsPlayBGM(true);
    StepSeconds(5);
    EXPECT_THAT(heard, ElementsAre("car01"));
    EXPECT_TRUE(audio.Background->IsPlaying());
}

TEST_F(Sound, TheMusicComesBackUpAfterAnEffectEvenAMissingOne) {
    AudioManager& audio = Common::audio();
    audio.PlayBackgroundMusic("Car01", "music", 0.8f);
    audio.PlayOneShotMusicWithChangeBg("Drift01", "ui", 0.5f);
    StepSeconds(0.3);
    EXPECT_EQ(audio.Background->Volume(), 0.5f);
    StepSeconds(0.3);
    EXPECT_EQ(audio.Background->Volume(), 0.8f);

    audio.PlayOneShotMusicWithChangeBg("missing", "ui", 0.5f);
    Step(5);
    EXPECT_EQ(audio.Background->Volume(), 0.8f);
    EXPECT_THAT(heard, ElementsAre("car01", "drift01"));
}

}  // namespace
}  // namespace game
