/*
 * Keeps one table of clip lengths by name for the whole program, which AudioSource reads to tell
 * when a voice has run out.
 */
#include "engine/media/AudioClip.hpp"

#include <map>

#include "engine/core/StaticState.hpp"

namespace gb {
namespace {
std::map<std::string, float>& Lengths() {
    static std::map<std::string, float> lengths;
    return lengths;
}
}  // namespace

// Searches with find because operator[] would add an unknown clip with length 0, and later calls
// would return that instead of the default.
float AudioClip::Length(const std::string& name) {
    auto it = Lengths().find(name);
    return it == Lengths().end() ? kDefaultLength : it->second;
}

void AudioClip::SetLength(const std::string& name, float seconds) { Lengths()[name] = seconds; }

const std::vector<std::string>& AudioClip::KnownNames() {
    static const std::vector<std::string> names{"engine_hum", "drill", "cutter",  "click", "pause",
                                                "success",    "failure", "plant", "attach", "music",
                                                "hydraulic",  "reverse_beep", "crash"};
    return names;
}

}  // namespace gb
