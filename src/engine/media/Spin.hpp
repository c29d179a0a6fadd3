#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace gb {

/// Turns its object about its own axes at a fixed rate while enabled (a drill bit, a fan, a
/// crank). Disabling it stops the turn where it stands.
class Spin final : public Behaviour {
public:
    /// Turn rate about the local x, y and z axes, degrees per second of scaled time.
    Vec3 degreesPerSecond{0.0f, 0.0f, 360.0f};

    void Update() override;

private:
    // The last frame's turn (Euler degrees) and its rotation: frames of one length turn by the
    // same rotation, so it is built once rather than every frame.
    Vec3 stepDegrees{0.0f};
    Quat stepTurn{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace gb
