#pragma once

#include "engine/core/Component.hpp"

namespace gb {

/// The ears of the scene (usually on the main camera) and the master volume of all sound.
class AudioListener final : public Component {
public:
    /// Master volume, 0..1; 1 at program start.
    static float Volume();
    /// Sets the master volume, clamped to 0..1, and tells the audio output.
    static void SetVolume(float volume);
    /// The music's own volume, 0..1 (1 at program start), on top of the master volume: it
    /// scales every source marked as music.
    static float MusicVolume();
    /// Sets the music volume, clamped to 0..1; music sources send it on their next frame.
    static void SetMusicVolume(float volume);
};

}  // namespace gb
