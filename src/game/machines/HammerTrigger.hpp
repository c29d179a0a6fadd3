#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// The hammer head's volume: a piece tagged "drop" that enters it during the strike window is
/// broken off its temple (one hit on the temple), with the break effect, a camera shake and a
/// haptic pulse. A piece that enters outside the window is left as it is.
class HammerTrigger final : public Behaviour {
public:
    Ref<GameObject> DestroyParti;  ///< break effect template (inactive), shown 1 s at each hit

    /// How long the break effect and the broken piece stay, seconds.
    static constexpr float kEffectSeconds = 1.0f;
    static constexpr float kPieceSeconds = 1.0f;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

private:
    float size = 1.0f;
};

}  // namespace gb
