/*
 * Keeps the master and music volumes in file-level variables, clamped on each write; a master
 * change goes straight to the current audio sink, while the music volume is only stored.
 */
#include "engine/media/AudioListener.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/media/AudioSink.hpp"

namespace gb {
namespace {
float gVolume = 1.0f;
float gMusicVolume = 1.0f;
GB_STATIC_RESET([] {
    gVolume = 1.0f;
    gMusicVolume = 1.0f;
});
}  // namespace

float AudioListener::Volume() { return gVolume; }

void AudioListener::SetVolume(float volume) {
    // Clamping would let NaN through, so it is turned into silence first.
    gVolume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (AudioSink* sink = AudioSink::Current()) sink->OnMasterVolume(gVolume);
}

float AudioListener::MusicVolume() { return gMusicVolume; }

void AudioListener::SetMusicVolume(float volume) {
    gMusicVolume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

GB_REGISTER(AudioListener);

}  // namespace gb
