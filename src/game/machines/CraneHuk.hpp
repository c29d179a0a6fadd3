#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class Animator;

/// A hook winch: an authored clip scrubbed by slider 13 (a positive slider winds the hook up,
/// 0.5 per second), between 0 and `max`.
class CraneHuk final : public Behaviour {
public:
    Ref<Animator> H3Anim;  ///< winch clip
    /// Upper limit of the scrub position.
    float max = 1.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

    /// Scrub position, 0..max.
    float Position() const { return H3Val; }

private:
    float H3Val = 0.0f;
};

}  // namespace gb
