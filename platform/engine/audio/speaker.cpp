#include "engine/audio/speaker.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "engine/audio/audio.h"

namespace platform::speaker {
namespace {

// The format every sound is packed in. Mixed in stereo, each playing sound was held converted, at four times its size.
constexpr int kMono = 1;
constexpr int kBytesPerSample = kMono * sizeof(int16_t);
// Some 12 ms. Closing the device waits for it to play out two buffers after the last one, which held up the closing of
// the window at 1,024 samples (docs/speed.md).
constexpr int kBufferSamples = 512;

using Chunk = std::unique_ptr<Mix_Chunk, decltype([](Mix_Chunk* chunk) { Mix_FreeChunk(chunk); })>;

struct Channel {
    Chunk samples;
    uint32_t serial = 0;
    Fade fade;
};

// On a machine without sound, the system's libraries list each thing they tried on standard error.
class HushedErrors {
public:
    HushedErrors() {
        const int sink = open("/dev/null", O_WRONLY);
        dup2(sink, STDERR_FILENO);
        close(sink);
    }
    ~HushedErrors() {
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }

private:
    int saved_ = dup(STDERR_FILENO);
};

bool isOpen = false;
std::array<Channel, 24> channels;

// The mixer always plays from the first byte, so the samples move instead: a loop is rotated, anything else cut.
void SkipTo(Mix_Chunk& chunk, float seconds, bool loop) {
    const auto skipped = std::min(static_cast<uint32_t>(seconds * kSampleRate) * kBytesPerSample, chunk.alen);
    std::rotate(chunk.abuf, chunk.abuf + skipped, chunk.abuf + chunk.alen);
    if (!loop) chunk.alen -= skipped;
}

// The mixer's own volume would change the loudness at once, and in steps of 1/128.
void ApplyFade(int /*channel*/, void* stream, int bytes, void* channel) {
    static_cast<Channel*>(channel)->fade.Apply({static_cast<int16_t*>(stream), static_cast<size_t>(bytes) / 2});
}

}  // namespace

void Fade::Start(float volume) {
    target_ = std::clamp(volume, 0.0f, 1.0f);
    restart_ = true;
}

void Fade::Aim(float volume) { target_ = std::clamp(volume, 0.0f, 1.0f); }

void Fade::Apply(std::span<int16_t> samples) {
    const float target = target_;
    if (restart_.exchange(false)) level_ = aim_ = target, step_ = 0;
    // Each change takes the same time, however large.
    if (target != aim_) aim_ = target, step_ = (aim_ - level_) / (kSeconds * kSampleRate);
    for (int16_t& sample : samples) {
        if (step_ != 0) {
            level_ += step_;
            if (step_ > 0 ? level_ >= aim_ : level_ <= aim_) level_ = aim_, step_ = 0;
        }
        sample = static_cast<int16_t>(std::lround(sample * level_));
    }
}

bool Open() {
    if (isOpen) return true;
    const HushedErrors hushed;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    isOpen = Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kMono, kBufferSamples, nullptr, 0) == 0;
    if (isOpen) {
        Mix_AllocateChannels(channels.size());
    } else {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return isOpen;
}

void Close() {
    if (!std::exchange(isOpen, false)) return;
    for (Channel& channel : channels) channel.samples.reset();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Voice Play(const AudioClip& clip, float volume, bool loop, float fromSeconds) {
    const int index = isOpen ? Mix_GroupAvailable(-1) : -1;
    if (index < 0) return {};
    Channel& channel = channels[index];
    const ByteView wav = clip.Wav();
    channel.samples.reset(Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), SDL_TRUE));
    if (!channel.samples) return {};

    SkipTo(*channel.samples, fromSeconds, loop);
    channel.fade.Start(volume);
    Mix_Volume(index, MIX_MAX_VOLUME);
    Mix_UnregisterAllEffects(index);
    Mix_RegisterEffect(index, ApplyFade, nullptr, &channel);
    Mix_PlayChannel(index, channel.samples.get(), loop ? -1 : 0);
    return {index, ++channel.serial};
}

bool IsSounding(Voice voice) {
    return isOpen && voice.channel >= 0 && channels[voice.channel].serial == voice.serial && Mix_Playing(voice.channel);
}

void SetVolume(Voice voice, float volume) {
    if (IsSounding(voice)) channels[voice.channel].fade.Aim(volume);
}

void Stop(Voice voice) {
    if (IsSounding(voice)) Mix_HaltChannel(voice.channel);
}

}  // namespace platform::speaker
