#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class Animator;

/// The tower crane's trolley and hoist, both authored clips scrubbed by the pendulum-crane
/// sliders: slider 10 runs the trolley out (0.2 per second) and slider 11 lowers the hook
/// (0.26 per second; a positive slider raises it). Its slewing top, if any, is a PendulamCrane
/// with only `CraneCenter` set.
class TowerCrane final : public Behaviour {
public:
    Ref<Animator> H2Anim;  ///< trolley clip
    Ref<Animator> H3Anim;  ///< hoist clip

    void Start() override;
    void Update() override;

    /// Scrub positions, 0..1.
    float TrolleyPosition() const { return H2Val; }
    float HoistPosition() const { return H3Val; }

private:
    float H2Val = 0.0f;
    float H3Val = 0.0f;
};

}  // namespace gb
