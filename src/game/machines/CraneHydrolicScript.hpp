#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class Animator;

/// A hydraulic crane arm of three authored clips scrubbed by the crane sliders 3, 4 and 5
/// (full strokes of 5 s, 7.7 s and 3.8 s).
class CraneHydrolicScript final : public Behaviour {
public:
    Ref<Animator> H1Anim;
    Ref<Animator> H2Anim;
    Ref<Animator> H3Anim;

    void Start() override;
    void Update() override;

    /// Scrub positions, 0..1.
    float Position(int joint) const { return joint == 1 ? H1Val : joint == 2 ? H2Val : H3Val; }

private:
    float H1Val = 0.0f;
    float H2Val = 0.0f;
    float H3Val = 0.0f;
};

}  // namespace gb
