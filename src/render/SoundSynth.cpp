/*
 * Computes sound clips from sines, decays and seeded noise. Build picks a recipe by name: it
 * either sizes a silent buffer and mixes tones into it, or calls a helper that fills a one-second
 * loop or the music. The result is clamped at the end, so recipes may add layers freely. BuildAll
 * runs this for each known name. Nothing here keeps state between calls, so a name gives the same
 * samples each time.
 */
#include "render/SoundSynth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/media/AudioClip.hpp"

namespace gb {
namespace {

constexpr float kTau = 6.28318530718f;
constexpr int kRate = SoundSynth::kSampleRate;

// The length is truncated to whole samples, and this buffer length fixes how long the clip lasts.
std::vector<float> Silence(float seconds) { return std::vector<float>(size_t(seconds * kRate), 0.0f); }

// A soft envelope: attack and release in seconds over a clip of `total` seconds.
float Envelope(float t, float total, float attack, float release) {
    float e = 1.0f;
    if (t < attack) e = t / attack;
    // Taking the smaller ramp lets attack and release overlap in a short tone. With a total of
    // 0.08 and a release of 0.05, the fall starts at 0.03 and reaches 0.5 at t = 0.055.
    if (t > total - release) e = std::min(e, std::max(0.0f, (total - t) / release));
    return e;
}

// A bell-like tone: a sine with a little second harmonic, decaying.
void AddTone(std::vector<float>& out, float start, float freq, float length, float gain, float decay = 4.0f) {
    const size_t first = size_t(start * kRate);
    const size_t count = size_t(length * kRate);
    // The second test cuts off a tone that would run past the buffer. Samples are added, not
    // assigned, so tones may overlap.
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = float(i) / kRate;
        const float env = Envelope(t, length, 0.008f, 0.05f) * std::exp(-decay * t);
        out[first + i] += gain * env * (std::sin(kTau * freq * t) + 0.25f * std::sin(kTau * 2.0f * freq * t));
    }
}

// Deterministic noise so the sounds are the same every run.
struct Noise {
    uint32_t state = 0x12345678u;
    float Next() {
        // Unsigned arithmetic wraps modulo 2^32 by definition, which the sequence relies on.
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly, so the result covers -1 up to just below 1.
        return float(state >> 8) / float(1u << 24) * 2.0f - 1.0f;
    }
};

std::vector<float> EngineHum() {
    // Whole cycles of every partial in one second, so the loop joins without a click.
    std::vector<float> s = Silence(1.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / kRate;
        // The wobble runs from 0.85 to 1.15 and the partials sum to at most 1.07, so the peak
        // stays under 0.35 * 1.15 * 1.07, about 0.43.
        const float wobble = 1.0f + 0.15f * std::sin(kTau * 6.0f * t);
        s[i] = 0.35f * wobble * (0.6f * std::sin(kTau * 55.0f * t) + 0.3f * std::sin(kTau * 110.0f * t) +
                                 0.12f * std::sin(kTau * 165.0f * t) + 0.05f * std::sin(kTau * 330.0f * t));
    }
    return s;
}

// Pass whole numbers of hertz for base and rattle: the buffer lasts one second, so only then do
// the sines finish a full cycle where the loop joins.
std::vector<float> Machine(float base, float rattle, float gain) {
    std::vector<float> s = Silence(1.0f);
    Noise n;
    float low = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / kRate;
        low += 0.08f * (n.Next() - low);  // soft filtered noise
        const float pulse = 0.5f + 0.5f * std::sin(kTau * rattle * t);
        s[i] = gain * (0.5f * std::sin(kTau * base * t) + 0.25f * std::sin(kTau * base * 2.0f * t) + 0.6f * low * pulse);
    }
    return s;
}

std::vector<float> Music() {
    // Four bars of a gentle arpeggio over a bass note, 100 beats per minute.
    const float beat = 0.6f;
    // Sixteen beats of 0.6 s make 9.6 s.
    std::vector<float> s = Silence(beat * 16.0f);
    const float chords[4][3] = {{261.6f, 329.6f, 392.0f}, {220.0f, 261.6f, 329.6f}, {174.6f, 220.0f, 261.6f}, {196.0f, 246.9f, 293.7f}};
    for (int bar = 0; bar < 4; ++bar) {
        // Half the chord's first frequency is one octave lower. The note lasts 2.35 s, leaving a
        // short gap before the next bar.
        AddTone(s, float(bar) * 4 * beat, chords[bar][0] * 0.5f, 4 * beat - 0.05f, 0.18f, 0.6f);
        for (int step = 0; step < 8; ++step) {
            // The eight steps cycle through the three notes, and the last two are doubled to sound
            // an octave higher. Bar 0 therefore ends on 523.2 and 659.2 Hz.
            const float f = chords[bar][step % 3] * (step >= 6 ? 2.0f : 1.0f);
            // Steps are 0.3 s apart but each note lasts 0.54 s, so neighbours ring into each
            // other.
            AddTone(s, (float(bar) * 4 + float(step) * 0.5f) * beat, f, beat * 0.9f, 0.1f, 5.0f);
        }
    }
    return s;
}

}  // namespace

// An unknown name matches no branch and returns a clip without samples, which SoftMixer::Play
// ignores.
SoundClip SoundSynth::Build(const std::string& name) {
    SoundClip c;
    if (name == "engine_hum") {
        c.samples = EngineHum();
        c.loopable = true;
    } else if (name == "drill") {
        c.samples = Machine(180.0f, 30.0f, 0.35f);
        c.loopable = true;
    } else if (name == "cutter") {
        c.samples = Machine(240.0f, 12.0f, 0.3f);
        c.loopable = true;
    } else if (name == "click") {
        c.samples = Silence(0.08f);
        AddTone(c.samples, 0.0f, 1200.0f, 0.08f, 0.35f, 40.0f);
    } else if (name == "pause") {
        c.samples = Silence(0.4f);
        AddTone(c.samples, 0.0f, 659.3f, 0.2f, 0.3f, 10.0f);
        AddTone(c.samples, 0.15f, 523.3f, 0.25f, 0.3f, 10.0f);
    } else if (name == "success") {
        c.samples = Silence(1.4f);
        const float notes[] = {523.3f, 659.3f, 784.0f, 1046.5f};
        // Each note starts 0.14 s after the one before and is shortened by the same amount, so all
        // four end together as a chord at 1.4 s.
        for (int i = 0; i < 4; ++i) AddTone(c.samples, 0.14f * float(i), notes[i], 1.4f - 0.14f * float(i), 0.22f, 3.0f);
    } else if (name == "failure") {
        c.samples = Silence(1.3f);
        const float notes[] = {392.0f, 349.2f, 311.1f, 261.6f};
        // The last note starts at 0.66 s and ends at 1.26 s, inside the 1.3 s buffer.
        for (int i = 0; i < 4; ++i) AddTone(c.samples, 0.22f * float(i), notes[i], 0.6f, 0.22f, 3.5f);
    } else if (name == "plant") {
        c.samples = Silence(0.25f);
        Noise n;
        for (size_t i = 0; i < c.samples.size(); ++i) {
            const float t = float(i) / kRate;
            c.samples[i] = 0.25f * n.Next() * std::exp(-18.0f * t) + 0.2f * std::sin(kTau * 140.0f * t) * std::exp(-12.0f * t);
        }
    } else if (name == "attach") {
        c.samples = Silence(0.3f);
        AddTone(c.samples, 0.0f, 330.0f, 0.12f, 0.35f, 25.0f);
        AddTone(c.samples, 0.09f, 495.0f, 0.2f, 0.3f, 18.0f);
    } else if (name == "hydraulic") {
        // A pump whine: a high machine tone with a fast flutter.
        c.samples = Machine(420.0f, 55.0f, 0.18f);
        c.loopable = true;
    } else if (name == "reverse_beep") {
        // One beep and a pause of the same length, looped while reversing.
        c.samples = Silence(1.0f);
        AddTone(c.samples, 0.0f, 1050.0f, 0.5f, 0.3f, 0.5f);
        c.loopable = true;
    } else if (name == "crash") {
        // Masonry giving way: a low rumble under a burst of filtered noise, dying over a second.
        c.samples = Silence(1.2f);
        Noise n;
        float low = 0.0f;
        for (size_t i = 0; i < c.samples.size(); ++i) {
            const float t = float(i) / kRate;
            // Each sample moves 15% of the way to the new noise value, which damps the high
            // frequencies; a larger factor would sound brighter.
            low += 0.15f * (n.Next() - low);
            c.samples[i] = (0.7f * low + 0.25f * std::sin(kTau * 55.0f * t)) * std::exp(-3.5f * t);
        }
    } else if (name == "music") {
        c.samples = Music();
        c.loopable = true;
    }
    for (float& v : c.samples) v = std::clamp(v, -1.0f, 1.0f);
    return c;
}

std::map<std::string, SoundClip> SoundSynth::BuildAll() {
    std::map<std::string, SoundClip> all;
    // A name added to KnownNames also needs a branch in Build, or its entry stays empty.
    for (const std::string& name : AudioClip::KnownNames()) all.emplace(name, Build(name));
    return all;
}

}  // namespace gb
