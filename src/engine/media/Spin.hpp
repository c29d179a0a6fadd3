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
};

}  // namespace gb
