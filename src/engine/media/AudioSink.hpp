#pragma once

#include <cstdint>
#include <string>

namespace gb {

/// One sound being played: a source's main voice or one of its one-shots.
struct AudioVoice {
    uint64_t id = 0;           ///< unique for the run, never 0
    std::string clip;
    bool loop = false;
    float volume = 1.0f;       ///< the source's volume, 0..1, before the master volume
    float pitch = 1.0f;        ///< playback rate
    bool oneShot = false;
    float spatialBlend = 0.0f; ///< 0 = flat, 1 = positioned at the source
};

/// Where the audio model sends its events: the audio output implements it, tests record it.
/// Events come from the main thread inside the frame.
class AudioSink {
public:
    virtual ~AudioSink() = default;
    virtual void OnPlay(const AudioVoice& voice) = 0;
    /// The voice stopped (by the game, or its clip ran out in the model).
    virtual void OnStop(uint64_t voiceId) = 0;
    /// The volume or pitch of a playing voice changed.
    virtual void OnChange(uint64_t /*voiceId*/, float /*volume*/, float /*pitch*/) {}
    /// The master volume (0..1) changed.
    virtual void OnMasterVolume(float /*volume*/) {}

    /// The sink events go to; nullptr sends them nowhere. Not owned.
    static AudioSink* Current();
    static void SetCurrent(AudioSink* sink);
};

}  // namespace gb
