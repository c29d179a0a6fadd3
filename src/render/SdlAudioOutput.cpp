/*
 * Connects the audio model's events to a SoftMixer and passes its mix on to be played. The sink
 * overrides change the mixer under the device lock, while the mixing is pulled by SDL through
 * Callback or, for a browser stream, done in Update. The constructor already installs the sink, so
 * events reach the mixer before Open and also when Open fails.
 */
#include "render/SdlAudioOutput.hpp"

#include <SDL.h>

#include "engine/media/AudioClip.hpp"
#include "engine/media/AudioListener.hpp"
#include "render/QuietStandardError.hpp"
#ifdef __EMSCRIPTEN__
#include "web/WebAudioStream.hpp"
#endif

namespace gb {

SdlAudioOutput::SdlAudioOutput() : mixer(std::make_unique<SoftMixer>(SoundSynth::BuildAll())) {
    for (const std::string& name : AudioClip::KnownNames()) AudioClip::SetLength(name, mixer->ClipSeconds(name));
    mixer->SetMasterVolume(AudioListener::Volume());
    previous = AudioSink::Current();
    // Installed last, once the mixer has its clips and volume, so that the first event finds it
    // ready.
    AudioSink::SetCurrent(this);
}

SdlAudioOutput::~SdlAudioOutput() {
    if (AudioSink::Current() == this) AudioSink::SetCurrent(previous);
    // Closing the device ends the callbacks, which has to happen before the mixer member they use
    // is destroyed.
    if (device) SDL_CloseAudioDevice(device);
#ifdef __EMSCRIPTEN__
    if (streaming) WebAudioStream::Close();
#endif
    if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::Open() {
    if (device || streaming) return true;
#ifdef __EMSCRIPTEN__
    if (WebAudioStream::Open(SoundSynth::kSampleRate)) {
        streaming = true;
        return true;
    }
#endif
    // Without a sound card the sound library lists every device it tried; the game plays on
    // silently either way.
    QuietStandardError quiet;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        ownsSubsystem = true;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = SoundSynth::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = this;
    // With 0 allowed changes SDL converts to the hardware's format itself, so Callback can count
    // on stereo floats at the requested rate and nothing in have needs checking.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device) return false;
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void SdlAudioOutput::Update() {
#ifdef __EMSCRIPTEN__
    if (!streaming) return;
    const int frames = WebAudioStream::Wanted();
    if (frames <= 0) return;
    streamBuffer.resize(size_t(frames) * 2);
    mixer->Mix(streamBuffer.data(), frames);
    WebAudioStream::Push(streamBuffer.data(), frames);
#endif
}

void SdlAudioOutput::Callback(void* self, uint8_t* stream, int bytes) {
    auto* out = static_cast<SdlAudioOutput*>(self);
    // A stereo frame is two 4-byte floats, so 8192 bytes make 1024 frames.
    out->mixer->Mix(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}

void SdlAudioOutput::Lock() {
    // Keeps Callback from running while the mixer is changed; without a device there is no
    // callback to hold off.
    if (device) SDL_LockAudioDevice(device);
}

void SdlAudioOutput::Unlock() {
    if (device) SDL_UnlockAudioDevice(device);
}

void SdlAudioOutput::OnPlay(const AudioVoice& voice) {
    Lock();
    mixer->Play(voice.id, voice.clip, voice.loop, voice.volume, voice.pitch);
    Unlock();
}

void SdlAudioOutput::OnStop(uint64_t voiceId) {
    Lock();
    mixer->Stop(voiceId);
    Unlock();
}

void SdlAudioOutput::OnChange(uint64_t voiceId, float volume, float pitch) {
    Lock();
    mixer->Change(voiceId, volume, pitch);
    Unlock();
}

void SdlAudioOutput::OnMasterVolume(float volume) {
    Lock();
    mixer->SetMasterVolume(volume);
    Unlock();
}

}  // namespace gb
