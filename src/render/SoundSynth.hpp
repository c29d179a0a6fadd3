#pragma once

#include <map>
#include <string>
#include <vector>

namespace gb {

/// A synthesised sound: mono samples in -1..1.
struct SoundClip {
    std::vector<float> samples;
    bool loopable = false;  ///< made to repeat without a click
    float Seconds(int rate) const { return float(samples.size()) / float(rate); }
};

/// Makes the game's sounds at start: no sound files ship with the game.
class SoundSynth {
public:
    static constexpr int kSampleRate = 44100;  ///< samples per second

    /// Every clip the game names (see AudioClip::KnownNames), by name.
    static std::map<std::string, SoundClip> BuildAll();
    /// One clip by name; an unknown name gives an empty clip.
    static SoundClip Build(const std::string& name);
};

}  // namespace gb
