#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class AudioSource;

/// What the hammer and the cutter bring down: a structure whose direct children are its pieces,
/// each held kinematic and tagged "drop" until it is broken off. Every hit lowers `Health`; the
/// hit that takes it below `MinHealth` collapses the whole structure once, and the kind of
/// structure decides how the collapse counts toward the level.
class BreakableStructure : public Behaviour {
public:
    /// Removal delay of a collapsed piece, seconds.
    static constexpr float kMinRemoveDelay = 2.0f;
    static constexpr float kMaxRemoveDelay = 3.5f;

    int Health = 10;     ///< hits left before the collapse threshold
    int MinHealth = 0;   ///< the structure collapses when Health drops below this
    bool Broken = false; ///< true once collapsed
    Ref<AudioSource> Demolishsound;  ///< played on every hit and at the collapse
    Ref<GameObject> DestroyParti;    ///< dust shown at the collapse
    /// Scale of the pieces broken off, drawn from [MinSize, MaxSize] at start.
    float size = 1.0f;
    float MinSize = 0.6f;
    float MaxSize = 0.9f;

    void Start() override;

    /// One hit. `other` is the attacking machine's root object; it is not used.
    void UpdateHealth(GameObject* other);
    /// Removes the structure's own object (bound in the scene).
    void Delay();
    /// Ends the level as won (bound in the scene).
    void GameCoplete();

protected:
    /// The number of structures of this kind that complete the level.
    virtual int ObjectiveTotal() const = 0;
    /// Counts the collapse toward the level, after every piece has been let go.
    virtual void CountCollapse() = 0;

private:
    void Demolish();
};

}  // namespace gb
