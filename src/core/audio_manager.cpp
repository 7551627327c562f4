/*
 * Plays music and sound effects and remembers whether each is switched on. Requests by key go
 * through getAudioClip, which answers from a cache or loads the clip from the sound bundle, and
 * then through Play, which treats music, one-shots and other sounds differently. Music has its own
 * source, so its volume can be lowered under an effect and its position kept for later. Since
 * clips may arrive after a delay, the effects switch is tested both before loading and again in
 * Play.
 */
#include "core/audio_manager.h"

#include "core/debugger.h"
#include "core/delay_to_invoke.h"
#include "engine/preferences.h"
#include "resources/resource_manager.h"

namespace game {
namespace {

// These belong to the device, so they go without the per-user prefix.
constexpr const char* kEffectsKey = "isPlayEffectSound";
constexpr const char* kMusicKey = "isPlayBGM";

void SaveSwitch(const char* key, bool on) {
    Preferences::SetInt(key, on);
    Preferences::Save();
}

}  // namespace

AudioManager& Common::audio() { return AudioManager::Instance(); }

// Built on first use. The two sources are added after the manager itself, so OnCreate must not
// rely on them.
AudioManager& AudioManager::Instance() {
    if (!_instance) {
        Node& node = Node::Create("AudioManager");
        node.Add<AudioListener>();
        _instance = node.Add<AudioManager>();
        _instance->Background = node.Add<AudioSource>();
        _instance->OneShot = node.Add<AudioSource>();
    }
    return *_instance;
}

void AudioManager::OnCreate() {
    GetNode().KeepAcrossLoads();
    // With nothing stored the value is 1, so sound is on at the first start.
    mIsPlayEffectSound = Preferences::GetInt(kEffectsKey, 1) != 0;
    mIsPlayBGM = Preferences::GetInt(kMusicKey, 1) != 0;
    mMixer = Assets::BuiltIn<AudioMixer>("GameAudioMixer");
    if (!mMixer) return;
    for (const AudioMixer::Group& group : mMixer->FindGroups("Master")) mixerGroup_dics[group.name] = group;
}

void AudioManager::SetIsPlayEffectSound(bool on) {
    mIsPlayEffectSound = on;
    SaveSwitch(kEffectsKey, on);
}

void AudioManager::SetIsPlayBGM(bool on) {
    // An unchanged setting returns here, so music that is already playing is not started over.
    if (on == mIsPlayBGM) return;
    mIsPlayBGM = on;
    SaveSwitch(kMusicKey, on);
    Background->SetEnabled(on);
    on ? Background->Play() : Background->Stop();
}

void AudioManager::PlayOneShotMusic(std::string_view key, std::string_view, int type) {
    if (mIsPlayEffectSound) getAudioClip(key, [this, type](const Clip& clip) { Play(OneShot, clip, type, 1); });
}

// Lowers the music while the effect sounds: with 0.3 and a clip of 2 seconds, the music drops to
// 0.3 and is restored after 2 seconds. A value of 0 or less leaves the music alone, and a clip
// that cannot be loaded restores it at once.
void AudioManager::PlayOneShotMusicWithChangeBg(std::string_view sound_path, std::string_view mixname,
                                                float Change_BG_val) {
    PlayOneShotMusic(sound_path, mixname);
    if (!mIsPlayEffectSound || Change_BG_val <= 0) return;
    TiaoBackGroupVolMusic(Change_BG_val);
    getAudioClip(sound_path, [this](const Clip& clip) {
        if (!clip) return RestoreMusicVolume();
        Common::act->DelayToInvokeNoGcDo({this, &AudioManager::RestoreMusicVolume}, clip->Length());
    });
}

// Loads and sets the clip even when music is off. The disabled source keeps Play from starting it,
// and SetIsPlayBGM(true) can then start the clip that is already in place.
void AudioManager::PlayBackgroundMusic(std::string_view key, std::string_view, float vol) {
    Background->SetEnabled(mIsPlayBGM);
    getAudioClip(key, [this, vol](const Clip& clip) { Play(Background, clip, kMusic, vol); });
}

void AudioManager::PlayMuisc(const std::string& clipPath, Ref<AudioSource> audioSource, std::string_view, int type,
                             float vol) {
    if (!(type == kMusic ? mIsPlayBGM : mIsPlayEffectSound)) return;
    getAudioClip(clipPath, [=, this](const Clip& clip) {
        if (!clip) return Debugger::LogError("声音加载失败：" + clipPath);
        Play(audioSource, clip, type, vol);
    });
}

void AudioManager::stopMusic(const Ref<AudioSource>& audioSource) {
    audioSource->Stop();
    audioSource->SetClip(nullptr);
}

// Leaves AudioBGVolume as it is, so the normal volume is not lost while the music is lowered.
void AudioManager::TiaoBackGroupVolMusic(float vol) {
    if (Background) Background->SetVolume(vol);
}

void AudioManager::Play(const Ref<AudioSource>& source, const Clip& clip, int type, float volume) {
    if (!source || !clip || (type != kMusic && !mIsPlayEffectSound)) return;
    // A one-shot leaves the source's own clip in place, so it returns before the code that
    // replaces the clip.
    if (type == kOneShot) return source->PlayOneShot(*clip, volume);

    if (type == kMusic) {
        const Clip& old = source->Clip();
        // Has to come before SetClip, while the source still holds the old track's position. Only
        // tracks named in needsaveMusicPathList are kept: one left at 30 seconds resumes at 30,
        // any other starts at 0.
        if (old && std::ranges::count(needsaveMusicPathList, old->Name()) > 0) saveTime_dics[old] = source->Position();
        source->SetClip(clip);
        source->SetPosition(saveTime_dics.contains(clip) ? saveTime_dics[clip] : 0);
        AudioBGVolume = volume;
    } else {
        stopMusic(source);
        source->SetClip(clip);
    }
    source->loop = type == kMusic;
    source->SetVolume(volume);
    if (source->Enabled()) source->Play();
}

// A bundle that fails to load arrives as null, so each user has to test it. The pointer is meant
// for the length of the call and should not be kept.
void AudioManager::WithSoundBundle(std::function<void(Bundle*)> use) {
    const auto onLoaded = [use](const std::shared_ptr<Bundle>& bundle) { use(bundle.get()); };
    ResourceManager::Instance().LoadBuddleAsyc(AUDIO_AB_PATH, {this, onLoaded});
}

// The callback runs at once for a cached clip, otherwise when the bundle is there. Keys ignore
// case and are cached with their path, but the bundle is asked for the last part only: "UI/Click"
// is kept as "ui/click" and loaded as "click". A failed load passes null and is not cached, so the
// next request tries again.
void AudioManager::getAudioClip(std::string_view key, Delegate<const Clip&> action) {
    const std::string name = text::Lower(key);
    if (const auto cached = audioClip_Dics.find(name); cached != audioClip_Dics.end()) return action(cached->second);
    WithSoundBundle([=, this](Bundle* bundle) {
        const Clip clip = bundle ? bundle->Load<AudioClip>(name.substr(name.rfind('/') + 1)) : nullptr;
        if (clip) audioClip_Dics[name] = clip;
        action(clip);
    });
}

void AudioManager::LoadAllSoundClip(Delegate<> action) {
    WithSoundBundle([=, this](Bundle* bundle) {
        for (const Clip& clip : bundle ? bundle->LoadAll<AudioClip>() : std::vector<Clip>()) {
            // Cuts the asset path down to the key getAudioClip looks up:
            // "Assets/Build_Res/Sound/UI/Click.wav" becomes "ui/click.wav", and the next line
            // drops the ending.
            const std::string name = text::ReplaceAll(text::Lower(clip->Path()), "assets/build_res/sound/", "");
            audioClip_Dics.try_emplace(name.substr(0, name.find('.')), clip);
        }
        // Runs even when the bundle could not be loaded, so a caller waiting for it is not left
        // hanging.
        action();
    });
}

}  // namespace game
