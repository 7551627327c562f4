// Sounds and the components that play them. They keep time whether or not anything can be heard.
#pragma once

#include <string>
#include <vector>

#include "engine/asset.h"
#include "engine/audio/speaker.h"
#include "engine/component.h"

namespace platform {

class AudioClip : public Asset {
public:
    static constexpr const char* kKind = "sound";
    // Throws for anything but a WAV file.
    static std::shared_ptr<AudioClip> Decode(const JsonValue& settings, ByteView wav);

    float Length() const { return length_; }
    ByteView Wav() const { return wav_; }

private:
    Bytes wav_;
    float length_ = 0;
};

// Named groups that sounds could be routed through, as paths: {"groups": ["Master", "Master/music"]}.
class AudioMixer : public Asset {
public:
    struct Group {
        std::string name;
        std::string path;
    };

    static constexpr const char* kKind = "mixer";
    static std::shared_ptr<AudioMixer> Decode(const JsonValue& settings, ByteView data = {});

    // Those whose path holds the text.
    std::vector<Group> FindGroups(std::string_view text) const;

private:
    std::vector<Group> groups_;
};

// Marks where the player hears from. Sounds have no place in the world, so any node will do.
class AudioListener : public Component {};

// A source that is not running plays nothing, and one that stops running falls silent.
class AudioSource : public Component {
public:
    // Plays the clip from the current position, or from its start if it was playing.
    void Play();
    // Ends the clip and all one-shots, and goes back to the start.
    void Stop();
    bool IsPlaying() const { return playing_; }
    // Plays a sound once, over whatever else is playing.
    void PlayOneShot(const AudioClip& clip, float volume = 1);

    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    // Ends the clip before it.
    void SetClip(std::shared_ptr<AudioClip> clip);
    // Seconds into the clip.
    float Position() const { return position_; }
    void SetPosition(float seconds);
    float Volume() const { return volume_; }
    void SetVolume(float volume);

    // Hears of every sound that any source starts.
    static inline Multicast<const AudioClip&> onAnyPlay;

    bool loop = false;  // read when the clip starts
    bool playOnEnable = false;

protected:
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override { Stop(); }

private:
    struct OneShot {
        speaker::Voice voice;
        float volume;
    };

    void Sound();
    void EndClip();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    float position_ = 0;
    bool playing_ = false;
    speaker::Voice voice_;
    std::vector<OneShot> oneShots_;

    FIELDS(AudioSource, clip_, volume_, loop, playOnEnable)
};

}  // namespace platform
