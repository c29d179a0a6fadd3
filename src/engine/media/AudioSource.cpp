/*
 * Models playback on the game side and reports it to the current AudioSink, if there is one, as
 * play, stop and change events keyed by voice id. Play and PlayOneShot take ids from one counter,
 * and Update then ages the voices and passes on volume or pitch changes. Timing runs the same
 * without a sink, so IsPlaying and OneShotCount still hold.
 */
#include "engine/media/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.hpp"
#include "engine/core/Time.hpp"
#include "engine/media/AudioListener.hpp"

namespace gb {
namespace {
// Starts at 1 because a mainVoice of 0 means that no voice is playing.
uint64_t gNextVoice = 1;  // unique for the run, so a sink never confuses two voices

void SendStop(uint64_t id) {
    if (AudioSink* sink = AudioSink::Current()) sink->OnStop(id);
}
}  // namespace

float AudioSource::EffectiveVolume(float scale) const {
    // std::clamp would let a NaN volume through, so it becomes silence here.
    if (mute || std::isnan(volume)) return 0.0f;
    return std::clamp(volume, 0.0f, 1.0f) * scale * (music ? AudioListener::MusicVolume() : 1.0f);
}

void AudioSource::Play() {
    // The old voice ends before the checks below, so Play with an empty clip or on a disabled
    // source still stops what was playing.
    if (mainVoice != 0) SendStop(mainVoice);
    mainVoice = 0;
    mainTime = 0.0f;
    if (clip.IsEmpty() || !IsActiveAndEnabled()) return;
    mainVoice = gNextVoice++;
    sentVolume = EffectiveVolume(1.0f);
    sentPitch = pitch;
    if (AudioSink* sink = AudioSink::Current()) {
        sink->OnPlay({mainVoice, clip.name, loop, sentVolume, pitch, false, spatialBlend});
    }
}

void AudioSource::Stop() {
    if (mainVoice == 0) return;
    SendStop(mainVoice);
    mainVoice = 0;
    mainTime = 0.0f;
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (oneShot.IsEmpty() || !IsActiveAndEnabled()) return;
    const OneShot shot{gNextVoice++, AudioClip::Length(oneShot.name), volumeScale};
    oneShots.push_back(shot);
    if (AudioSink* sink = AudioSink::Current()) {
        sink->OnPlay({shot.id, oneShot.name, false, EffectiveVolume(volumeScale), pitch, true, spatialBlend});
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    // Sound runs on the real clock: a paused game (time scale 0) still hears its music.
    const float dt = Time::UnscaledDeltaTime() * std::max(pitch, 0.0f);
    // At pitch 2, dt is doubled and a 3 s clip ends after 1.5 s; a negative pitch counts as 0 and
    // holds time still.
    AudioSink* sink = AudioSink::Current();
    const float vol = EffectiveVolume(1.0f);
    const bool changed = vol != sentVolume || pitch != sentPitch;
    if (mainVoice != 0) {
        mainTime += dt;
        const float length = AudioClip::Length(clip.name);
        if (loop) {
            // Keeps the overshoot: with a 2 s clip, 2.1 wraps to 0.1. The length test avoids fmod
            // by zero, which gives NaN.
            if (length > 0.0f && mainTime >= length) mainTime = std::fmod(mainTime, length);
            if (changed && sink) sink->OnChange(mainVoice, vol, pitch);
        } else if (mainTime >= length) {
            Stop();
        } else if (changed && sink) {
            sink->OnChange(mainVoice, vol, pitch);
        }
    }
    for (OneShot& s : oneShots) {
        s.remaining -= dt;
        if (s.remaining <= 0.0f) {
            SendStop(s.id);
        } else if (changed && sink) {
            sink->OnChange(s.id, EffectiveVolume(s.volumeScale), pitch);
        }
    }
    // Erased after the loop, since removing inside it would invalidate the iteration.
    std::erase_if(oneShots, [](const OneShot& s) { return s.remaining <= 0.0f; });
    sentVolume = vol;
    sentPitch = pitch;
}

void AudioSource::StopAll() {
    Stop();
    for (const OneShot& s : oneShots) SendStop(s.id);
    oneShots.clear();
}

// Both paths may run for one source: after the first, mainVoice is 0 and oneShots is empty, so no
// stop is sent twice.
void AudioSource::OnDisable() { StopAll(); }
void AudioSource::OnDestroy() { StopAll(); }

GB_REGISTER(AudioSource)
    .Field(GB_MEMBER(clip))
    .Field(GB_MEMBER(loop))
    .Field(GB_MEMBER(volume))
    .Field(GB_MEMBER(pitch))
    .Field(GB_MEMBER(playOnAwake))
    .Field(GB_MEMBER(mute))
    .Field(GB_MEMBER(spatialBlend))
    .Field(GB_MEMBER(music))
    .Method(GB_MEMBER(Play))
    .Method(GB_MEMBER(Stop));

}  // namespace gb
