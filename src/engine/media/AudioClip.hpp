#pragma once

#include <string>
#include <vector>

#include "engine/core/Reflection.hpp"

namespace gb {

/// A sound by name. Clips are synthesised by the audio output at start; a clip is named content
/// ("engine_hum", "drill", "cutter", "click", "pause", "success", "failure", "plant", "attach",
/// "music"). An empty name is no clip. In content files the clip name string, or null.
struct AudioClipRef {
    std::string name;

    bool IsEmpty() const { return name.empty(); }
    bool operator==(const AudioClipRef&) const = default;
};

/// The table of clip lengths that the model of play time uses. The audio output fills it with
/// the real lengths; an unknown clip lasts kDefaultLength.
class AudioClip {
public:
    static constexpr float kDefaultLength = 1.0f;  ///< seconds

    /// Length of a clip in seconds.
    static float Length(const std::string& name);
    static void SetLength(const std::string& name, float seconds);
    /// The clip names the game uses.
    static const std::vector<std::string>& KnownNames();
};

template <>
struct FieldTraits<AudioClipRef> {
    static std::string Name() { return "audio clip"; }
    static bool Read(const Json& j, AudioClipRef& v, LoadContext&, std::string& err) {
        if (j.is_null()) return v = {}, true;
        if (!j.is_string()) return err = "expected a clip name, found " + detail::JsonTypeName(j), false;
        v.name = j.get<std::string>();
        return true;
    }
    static Json Write(const AudioClipRef& v) { return v.name.empty() ? Json() : Json(v.name); }
    static void Remap(AudioClipRef&, const CopyMap&) {}
};

}  // namespace gb
