// Sound effects and background music, and the player's two switches for them.
#pragma once

#include <map>
#include <string>

#include "core/common.h"
#include "engine/audio/audio.h"

namespace platform {
class Bundle;
}

namespace game {

struct AudioConst {
    static constexpr const char* Sound_Car_buy = "car_buy";
    static constexpr const char* Sound_Car_go = "car_go";
    static constexpr const char* Sound_Car_start = "car_start";
    static constexpr const char* Sound_Dialog = "dialog";
    static constexpr const char* Sound_Get_gold = "get_gold";
    static constexpr const char* Sound_Open_case = "open_case";
    static constexpr const char* Sound_Car_lvup = "car_lvup";
    static constexpr const char* Sound_Car_piaoyi = "car_piaoyi";
    static constexpr const char* Sound_Drift_start = "Start01";
    static constexpr const char* Sound_Drift_drift = "Drift01";
    static constexpr const char* Sound_Drift_win = "Victory01";
    static constexpr const char* Sound_Drift_lose = "Lose01";
    static constexpr const char* Sound_Car_RunBG_Loop = "Car01";
};

// Keys may be in any letter case. A missing sound plays nothing. The mix-group names route nothing.
class AudioManager : public Component {
public:
    using Clip = std::shared_ptr<AudioClip>;

    // How a clip is played. Any other number plays it once, in place of what the source was playing.
    static constexpr int kMusic = 0, kOneShot = 1;
    static constexpr const char* AUDIO_AB_PATH = "sound/sound";
    static constexpr const char* BGM_AUDIO_AB_PATH = "sound/bgm_sound";

    // Made on first use, on a permanent node of its own.
    static AudioManager& Instance();

    bool isPlayEffectSound() const { return mIsPlayEffectSound; }
    void SetIsPlayEffectSound(bool on);
    bool isPlayBGM() const { return mIsPlayBGM; }
    void SetIsPlayBGM(bool on);

    void PlayOneShotMusic(std::string_view key, std::string_view mixname = "ui", int type = kOneShot);
    // Also turns the music down to `Change_BG_val` for as long as the effect lasts.
    void PlayOneShotMusicWithChangeBg(std::string_view sound_path, std::string_view mixname, float Change_BG_val);
    // While music is off the clip is only put in place, and starts when music is switched on.
    void PlayBackgroundMusic(std::string_view key, std::string_view mixname = "music", float vol = 1);
    void PlayMuisc(const std::string& clipPath, Ref<AudioSource> audioSource, std::string_view mixname, int type,
                   float vol);
    void stopMusic(const Ref<AudioSource>& audioSource);
    void TiaoBackGroupVolMusic(float vol);

    // The actions run at once when there is nothing to load, else after the sound bundle has been.
    void LoadAllSoundClip(Delegate<> action);
    void getAudioClip(std::string_view key, Delegate<const Clip&> action);

    Ref<AudioSource> Background;
    Ref<AudioSource> OneShot;
    float backgroundTime = 0;

private:
    void OnCreate() override;
    void WithSoundBundle(std::function<void(Bundle*)> use);
    void Play(const Ref<AudioSource>& source, const Clip& clip, int type, float volume);
    void RestoreMusicVolume() { TiaoBackGroupVolMusic(AudioBGVolume); }

    static inline Ref<AudioManager> _instance;

    std::map<std::string, Clip> audioClip_Dics;
    std::map<Clip, float> saveTime_dics;  // where a piece of music was left
    const std::vector<std::string> needsaveMusicPathList{"bgm_main"};
    std::shared_ptr<AudioMixer> mMixer;
    std::map<std::string, AudioMixer::Group> mixerGroup_dics;
    bool mIsPlayEffectSound = true;
    bool mIsPlayBGM = true;
    float AudioBGVolume = 1;
};

}  // namespace game
