#pragma once

#include <string>
#include <vector>

#include "engine/media/AudioSink.hpp"

namespace gb {

/// An audio sink that keeps every event, for tests. It makes itself current while it lives.
class RecordingAudioSink final : public AudioSink {
public:
    /// One recorded event.
    struct Event {
        enum class Kind { Play, Stop, Change, Master } kind;
        uint64_t voice = 0;
        std::string clip;  ///< Play only
        bool oneShot = false;
        bool loop = false;
        float volume = 0.0f;
        float pitch = 0.0f;
    };

    RecordingAudioSink();
    ~RecordingAudioSink() override;

    std::vector<Event> events;

    void OnPlay(const AudioVoice& voice) override;
    void OnStop(uint64_t voiceId) override;
    void OnChange(uint64_t voiceId, float volume, float pitch) override;
    void OnMasterVolume(float volume) override;

    /// Clip names of the Play events, in order.
    std::vector<std::string> PlayedClips() const;

private:
    AudioSink* previous = nullptr;
};

}  // namespace gb
