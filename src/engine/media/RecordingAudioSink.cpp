/*
 * Turns each sink callback into one Event appended to a shared vector, so calls of different kinds
 * stay in arrival order; PlayedClips filters that vector afterwards. The constructor saves the
 * current sink before replacing it, and the destructor puts it back.
 */
#include "engine/media/RecordingAudioSink.hpp"

namespace gb {

RecordingAudioSink::RecordingAudioSink() : previous(AudioSink::Current()) { AudioSink::SetCurrent(this); }

RecordingAudioSink::~RecordingAudioSink() {
    // Restores only while this sink is still current, so one installed later is not displaced.
    if (AudioSink::Current() == this) AudioSink::SetCurrent(previous);
}

void RecordingAudioSink::OnPlay(const AudioVoice& v) {
    events.push_back({Event::Kind::Play, v.id, v.clip, v.oneShot, v.loop, v.volume, v.pitch});
}
void RecordingAudioSink::OnStop(uint64_t voiceId) {
    events.push_back({Event::Kind::Stop, voiceId, {}, false, false, 0.0f, 0.0f});
}
void RecordingAudioSink::OnChange(uint64_t voiceId, float volume, float pitch) {
    events.push_back({Event::Kind::Change, voiceId, {}, false, false, volume, pitch});
}
void RecordingAudioSink::OnMasterVolume(float volume) {
    events.push_back({Event::Kind::Master, 0, {}, false, false, volume, 0.0f});
}

std::vector<std::string> RecordingAudioSink::PlayedClips() const {
    std::vector<std::string> out;
    for (const Event& e : events) {
        if (e.kind == Event::Kind::Play) out.push_back(e.clip);
    }
    return out;
}

}  // namespace gb
