#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class ParticleSystem;

/// Pours what a tipped container holds: the particle effect on this object emits while the
/// object leans more than `minTilt` from upright (a dump truck's raised bed, a bucket turned
/// over) and stops when it comes back. With `load` set, only while that object is shown (the
/// sand in the bed).
class TiltEmitter final : public Behaviour {
public:
    float minTilt = 25.0f;   ///< degrees from upright before it pours
    Ref<GameObject> load;    ///< optional: pours only while this object is active
    /// With `load`: seconds of pouring that empty the container (the load is then hidden until
    /// something shows it again); 0 never empties it.
    float emptySeconds = 0.0f;

    void Update() override;

private:
    ParticleSystem* effect = nullptr;
    float poured = 0.0f;  // seconds poured from the present load
};

}  // namespace gb
