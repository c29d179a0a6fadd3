#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/media/AudioSink.hpp"
#include "render/SoftMixer.hpp"

namespace gb {

/// The sound card end of the audio model: plays the synthesised clips through an SDL audio
/// device (in a browser with an AudioWorklet, through that instead, mixed once a frame).
/// Without a device (no sound card, a test machine) it keeps accepting the model's events and
/// plays nothing. Makes itself the current sink while it lives.
class SdlAudioOutput final : public AudioSink {
public:
    SdlAudioOutput();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    /// Tries to open the default device; returns whether sound will be heard.
    bool Open();
    bool HasDevice() const { return device != 0 || streaming; }
    /// Once per frame: mixes what the browser's stream needs (nothing to do for a callback
    /// device).
    void Update();

    void OnPlay(const AudioVoice& voice) override;
    void OnStop(uint64_t voiceId) override;
    void OnChange(uint64_t voiceId, float volume, float pitch) override;
    void OnMasterVolume(float volume) override;

private:
    static void Callback(void* self, uint8_t* stream, int bytes);
    void Lock();
    void Unlock();

    std::unique_ptr<SoftMixer> mixer;
    uint32_t device = 0;
    bool ownsSubsystem = false;
    bool streaming = false;      // the browser's AudioWorklet plays the mix
    std::vector<float> streamBuffer;
    AudioSink* previous = nullptr;
};

}  // namespace gb
