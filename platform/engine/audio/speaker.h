// The sound device. Until it is opened, or where there is none, every call is silently accepted.
#pragma once

#include <cstdint>

namespace platform {

class AudioClip;

namespace speaker {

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
