/*
 * Stores the current sink as a plain pointer, null until SetCurrent.
 */
#include "engine/media/AudioSink.hpp"

namespace gb {
namespace {
AudioSink* gSink = nullptr;
}

AudioSink* AudioSink::Current() { return gSink; }
void AudioSink::SetCurrent(AudioSink* sink) { gSink = sink; }

}  // namespace gb
