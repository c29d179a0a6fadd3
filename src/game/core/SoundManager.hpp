#pragma once

#include "engine/core/Engine.hpp"
#include "engine/media/AudioClip.hpp"

namespace gb {

class AudioSource;

/// The game's one sound object: the looping music and machine sources and the one-shot clips.
/// The first one created survives every scene load; copies placed in later scenes remove
/// themselves, so the music plays on through scene changes.
class SoundManager final : public Behaviour {
public:
    /// Background music: started at start, kept playing across scenes, stopped when a level ends.
    Ref<AudioSource> GameplaySound;
    /// Drill noise, played and stopped by the drills; stopped when a level ends.
    Ref<AudioSource> DrillSound;
    /// Cutter noise, played and stopped by the cutter; stopped when a level ends.
    Ref<AudioSource> CutterSound;
    AudioClipRef failedClip;    ///< level failed
    AudioClipRef pausedClip;    ///< game paused
    AudioClipRef completeClip;  ///< level complete
    AudioClipRef PlantsClip;    ///< a plant set in the ground
    AudioClipRef Connect;       ///< a load attached to a hook
    AudioClipRef StarSound;     ///< kept for scenes that set it; not played

    /// The surviving sound manager, or nullptr when no scene holds one. When the one
    /// remembered is gone, any active sound manager of the loaded scenes takes its place.
    static SoundManager* Instance();

    void Awake() override;
    void Start() override;

    /// Plays `adclip` once through the object's own source, over whatever it is playing.
    void PlaySfx(const AudioClipRef& adclip);
    /// Plays the planting clip.
    void PlantsSound();

private:
    static Ref<SoundManager> _instance;
    static const int instanceReset;  // registers the reset of _instance with StaticState
    Ref<AudioSource> audioSource;
};

}  // namespace gb
