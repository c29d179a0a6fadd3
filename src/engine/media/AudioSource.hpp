#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/media/AudioClip.hpp"
#include "engine/media/AudioSink.hpp"

namespace gb {

/// Plays clips. The main voice plays `clip` (Play/Stop); PlayOneShot layers extra voices over
/// it. Play time is modelled on unscaled time times the pitch: a voice that does not loop
/// stops being "playing" once its clip length has passed. Disabling or destroying the source
/// stops all its voices; enabling it with playOnAwake starts the clip.
class AudioSource final : public Behaviour {
public:
    AudioClipRef clip;
    bool loop = false;
    float volume = 1.0f;  ///< 0..1
    float pitch = 1.0f;   ///< playback rate
    bool playOnAwake = false;
    bool mute = false;
    float spatialBlend = 0.0f;  ///< 0 = flat, 1 = positioned at the object
    /// Plays music: its volume is scaled by AudioListener::MusicVolume() too.
    bool music = false;

    /// (Re)starts `clip` from the beginning on the main voice.
    void Play();
    /// Stops the main voice; one-shots play on.
    void Stop();
    /// The main voice is playing.
    bool IsPlaying() const { return mainVoice != 0; }
    /// Plays a clip once over whatever is playing, at `volumeScale` times the volume.
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);
    /// Number of one-shots still playing.
    size_t OneShotCount() const { return oneShots.size(); }
    /// Seconds into the main voice's clip.
    float PlaybackTime() const { return mainTime; }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        uint64_t id;
        float remaining;  // seconds of clip left
        float volumeScale;
    };
    void StopAll();
    float EffectiveVolume(float scale) const;

    uint64_t mainVoice = 0;
    float mainTime = 0.0f;
    std::vector<OneShot> oneShots;
    float sentVolume = -1.0f;
    float sentPitch = -1.0f;
};

}  // namespace gb
