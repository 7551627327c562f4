/*
 * Reads WAV clips and mixer settings, and plays clips for nodes. An AudioSource keeps its own
 * playing flag and position, which OnFrame moves on, and leaves what is heard to the speaker,
 * holding a Voice to stop or adjust it. Play starts nothing without a clip and SetClip ends the
 * old one first, which is why OnFrame can use the clip unchecked.
 */
#include "engine/audio/audio.h"

#include "engine/register.h"
#include "engine/time.h"

namespace platform {
namespace {

uint32_t LittleEndianAt(ByteView bytes, size_t at) {
    if (at + 4 > bytes.size()) throw ContentError("the sound is cut short");
    // The top byte is widened first: as an int, a value of 0x80 or more would be shifted into the
    // sign bit.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t{bytes[at + 3]} << 24;
}

// After its 12-byte header a WAV file is a row of chunks: a name, a size and so many bytes, padded to an even number.
float WavSeconds(ByteView wav) {
    const std::string_view text = AsText(wav);
    if (text.size() < 12 || !text.starts_with("RIFF") || text.substr(8, 4) != "WAVE")
        throw ContentError("not a WAV file");
    uint32_t bytesPerSecond = 0;
    for (size_t at = 12;;) {
        // This also ends the loop: a file with no usable data chunk runs out of bytes here and
        // throws.
        const size_t size = LittleEndianAt(wav, at + 4);
        const std::string_view name = text.substr(at, 4);
        at += 8;
        if (name == "fmt ") bytesPerSecond = LittleEndianAt(wav, at + 8);
        // A stated size beyond the end of the file is cut to what is there. At 88,200 bytes a
        // second, 44,100 bytes make 0.5 s.
        if (name == "data" && bytesPerSecond > 0)
            return static_cast<float>(std::min(size, wav.size() - at)) / bytesPerSecond;
        at += size + size % 2;
    }
}

}  // namespace

REGISTER_ASSET(AudioClip)

std::shared_ptr<AudioClip> AudioClip::Decode(const JsonValue&, ByteView wav) {
    auto clip = std::make_shared<AudioClip>();
    clip->length_ = WavSeconds(wav);
    clip->wav_.assign(wav.begin(), wav.end());
    return clip;
}

REGISTER_ASSET(AudioMixer)

std::shared_ptr<AudioMixer> AudioMixer::Decode(const JsonValue& settings, ByteView) {
    auto mixer = std::make_shared<AudioMixer>();
    for (const std::string& path : FromJson<std::vector<std::string>>(settings["groups"])) {
        // Without a slash, rfind gives npos, and npos + 1 is 0, so the whole path is the name.
        mixer->groups_.push_back({path.substr(path.rfind('/') + 1), path});
    }
    return mixer;
}

std::vector<AudioMixer::Group> AudioMixer::FindGroups(std::string_view text) const {
    std::vector<Group> found = groups_;
    std::erase_if(found, [&](const Group& group) { return group.path.find(text) == std::string::npos; });
    return found;
}

REGISTER_COMPONENT(AudioListener)
REGISTER_COMPONENT(AudioSource)

void AudioSource::Play() {
    if (!clip_ || !IsRunning()) return;
    // A source that was not playing keeps its position, so SetPosition(2) and then Play begins two
    // seconds in.
    if (std::exchange(playing_, true)) position_ = 0;
    Sound();
    onAnyPlay(*clip_);
}

void AudioSource::Stop() {
    EndClip();
    for (const OneShot& shot : oneShots_) speaker::Stop(shot.voice);
    oneShots_.clear();
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volume) {
    if (!IsRunning()) return;
    std::erase_if(oneShots_, [](const OneShot& shot) { return !speaker::IsSounding(shot.voice); });
    // The shot's own volume is kept for SetVolume to scale anew: 0.5 on a source at 0.4 sounds at
    // 0.2.
    oneShots_.push_back({speaker::Play(clip, volume * volume_), volume});
    onAnyPlay(clip);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    EndClip();
    clip_ = std::move(clip);
}

void AudioSource::SetPosition(float seconds) {
    position_ = std::clamp(seconds, 0.0f, clip_ ? clip_->Length() : 0);
    // A sound under way cannot be moved, so it is started again from the new place, without
    // onAnyPlay.
    if (playing_) Sound();
}

void AudioSource::SetVolume(float volume) {
    volume_ = Clamp01(volume);
    speaker::SetVolume(voice_, volume_);
    for (const OneShot& shot : oneShots_) speaker::SetVolume(shot.voice, shot.volume * volume_);
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnFrame() {
    if (!playing_) return;
    position_ += Time::RealDelta();
    if (position_ < clip_->Length()) return;
    playing_ = loop && clip_->Length() > 0;
    // A looping clip of 10 s that has reached 10.25 goes on at 0.25. One of no length ends
    // instead, as fmod by zero gives no number.
    position_ = playing_ ? std::fmod(position_, clip_->Length()) : 0;
}

void AudioSource::Sound() {
    speaker::Stop(voice_);
    voice_ = speaker::Play(*clip_, volume_, loop, position_);
}

void AudioSource::EndClip() {
    speaker::Stop(voice_);
    playing_ = false;
    position_ = 0;
}

}  // namespace platform
