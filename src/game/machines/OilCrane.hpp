#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class Animator;

/// The crane of the oil site: slider 6 slews `CraneCenter` without limits, slider 3 scrubs the
/// boom clip (only in frames in which the slew slider is not below 0) and slider 4 the hook clip.
class OilCrane final : public Behaviour {
public:
    Ref<GameObject> CraneCenter;  ///< slewing base
    Ref<Animator> Arm1;           ///< boom clip
    Ref<Animator> Huk;            ///< hook clip

    void Start() override;
    void Update() override;

    /// Scrub positions of the boom and the hook, 0..1.
    float BoomPosition() const { return H1Val; }
    float HookPosition() const { return H2Val; }

private:
    float H1Val = 0.0f;
    float H2Val = 0.0f;
};

}  // namespace gb
