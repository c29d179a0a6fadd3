/*
 * Sums the playing voices into interleaved stereo, with the same signal on both channels. Play
 * stores a voice that points into the clip table, Change moves only its targets, and Mix advances
 * it, eases its gain and removes it once it ends. The table must stay unchanged while voices point
 * into it.
 */
#include "render/SoftMixer.hpp"

#include <algorithm>
#include <cmath>

namespace gb {

SoftMixer::SoftMixer(std::map<std::string, SoundClip> clipTable) : clips(std::move(clipTable)) {}

void SoftMixer::Play(uint64_t id, const std::string& clip, bool loop, float volume, float pitch) {
    auto it = clips.find(clip);
    // An empty clip has to be refused here, because Mix takes the position modulo the length and
    // reads s[0].
    if (it == clips.end() || it->second.samples.empty()) return;
    Voice v{&it->second};
    v.loop = loop;
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    v.pitch = std::max(pitch, 0.0f);
    v.gain = v.volume;
    // An id already in use is replaced, so its sound restarts from the first sample.
    voices[id] = v;
}

void SoftMixer::Stop(uint64_t id) { voices.erase(id); }

void SoftMixer::Change(uint64_t id, float volume, float pitch) {
    auto it = voices.find(id);
    if (it == voices.end()) return;
    it->second.volume = std::clamp(volume, 0.0f, 1.0f);
    it->second.pitch = std::max(pitch, 0.0f);
}

float SoftMixer::ClipSeconds(const std::string& clip) const {
    auto it = clips.find(clip);
    return it == clips.end() ? 0.0f : it->second.Seconds(SoundSynth::kSampleRate);
}

void SoftMixer::Mix(float* out, int frames) {
    std::fill(out, out + size_t(frames) * 2, 0.0f);
    // Each frame closes 1/512 of the remaining gap, so about 63% is covered after 512 frames,
    // roughly 12 ms at 44100 Hz.
    const float smoothing = 1.0f / 512.0f;
    for (auto it = voices.begin(); it != voices.end();) {
        Voice& v = it->second;
        const std::vector<float>& s = v.clip->samples;
        const double length = double(s.size());
        bool done = false;
        for (int f = 0; f < frames; ++f) {
            if (v.position >= length) {
                if (!v.loop) {
                    done = true;
                    break;
                }
                // The fraction is kept to hold the pitch steady across the seam: position 100.5 in
                // a clip of 100 samples becomes 0.5.
                v.position = std::fmod(v.position, length);
            }
            const size_t i = size_t(v.position);
            const float frac = float(v.position - double(i));
            const float next = i + 1 < s.size() ? s[i + 1] : (v.loop ? s[0] : 0.0f);
            const float sample = s[i] + (next - s[i]) * frac;
            v.gain += (v.volume - v.gain) * smoothing;
            const float value = sample * v.gain;
            out[2 * f] += value;
            out[2 * f + 1] += value;
            v.position += v.pitch;
        }
        it = done ? voices.erase(it) : std::next(it);
    }
    for (int f = 0; f < frames * 2; ++f) {
        // Stepping on left samples only gives both channels of a frame the same gain.
        if (f % 2 == 0) masterGain += (master - masterGain) * smoothing;
        // A soft limiter: many voices at once saturate gently instead of clipping hard.
        out[f] = std::tanh(out[f] * masterGain);
    }
}

}  // namespace gb
