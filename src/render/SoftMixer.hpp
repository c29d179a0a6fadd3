#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "render/SoundSynth.hpp"

namespace gb {

/// Mixes the playing voices into a stereo stream: each voice steps through its clip at its
/// pitch (linear interpolation), looping or ending, scaled by its volume and the master volume.
/// Not thread-safe by itself: the audio output locks around it.
class SoftMixer {
public:
    explicit SoftMixer(std::map<std::string, SoundClip> clips);

    void Play(uint64_t id, const std::string& clip, bool loop, float volume, float pitch);
    void Stop(uint64_t id);
    void Change(uint64_t id, float volume, float pitch);
    void SetMasterVolume(float volume) { master = volume; }
    float MasterVolume() const { return master; }
    size_t VoiceCount() const { return voices.size(); }
    /// Seconds of a clip, 0 for an unknown one.
    float ClipSeconds(const std::string& clip) const;

    /// Writes `frames` interleaved stereo frames into `out`; finished voices are dropped.
    void Mix(float* out, int frames);

private:
    struct Voice {
        const SoundClip* clip;
        double position = 0.0;  // samples
        bool loop = false;
        float volume = 1.0f;
        float pitch = 1.0f;
        float gain = 0.0f;      // smoothed volume, so changes do not click
    };

    std::map<std::string, SoundClip> clips;
    std::map<uint64_t, Voice> voices;
    float master = 1.0f;
    float masterGain = 1.0f;
};

}  // namespace gb
