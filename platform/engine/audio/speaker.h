// The sound device. Until it is opened, or where there is none, every call is silently accepted.
#pragma once

#include <atomic>
#include <cstdint>
#include <span>

namespace platform {

class AudioClip;

namespace speaker {

// Every sound is played as 16-bit mono at this rate.
inline constexpr int kSampleRate = 44100;

// Takes a sound's loudness to a new volume over a few milliseconds, since a step in it is a step in the wave: a click.
// It is told from the main thread and does its work on the device's.
class Fade {
public:
    static constexpr float kSeconds = 0.03f;

    // For a sound that is about to begin: at once.
    void Start(float volume);
    // For one that plays.
    void Aim(float volume);
    // The next samples of the sound.
    void Apply(std::span<int16_t> samples);

private:
    std::atomic<float> target_{1};
    std::atomic<bool> restart_{true};
    // On the device's thread.
    float level_ = 1, aim_ = 1, step_ = 0;
};

// One sound in the making. It means nothing any more once the sound has ended.
struct Voice {
    int channel = -1;
    uint32_t serial = 0;
};

// False when the machine has no sound device.
bool Open();
void Close();

Voice Play(const AudioClip& clip, float volume, bool loop = false, float fromSeconds = 0);
bool IsSounding(Voice voice);
void SetVolume(Voice voice, float volume);
void Stop(Voice voice);

}  // namespace speaker
}  // namespace platform
