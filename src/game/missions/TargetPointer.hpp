#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// An arrow floating over the player's machine that points along the ground to the radar's
/// current target, so that the way to a place to reach can be followed on screen as well as on
/// the radar. It shows until the target is reached (the radar's markers are cleared), the
/// machine is close enough to see the marker itself, or the level has ended. Part of the levels
/// whose machine must reach a place.
class TargetPointer final : public Behaviour {
public:
    /// The drawn arrow, its tip along its forward (+z).
    Ref<GameObject> arrow;
    /// Metres above the machine's radar reference point.
    float height = 5.0f;
    /// Metres ahead of the machine along the way, so the arrow stands clear of its cab.
    float lead = 4.0f;
    /// Metres, along the ground: nearer than this the arrow is hidden.
    float hideWithin = 8.0f;
    /// Degrees the tip dips toward the ground, so that a camera behind and above sees the arrow's
    /// length rather than its end.
    float tilt = 35.0f;

    void LateUpdate() override;
};

}  // namespace gb
