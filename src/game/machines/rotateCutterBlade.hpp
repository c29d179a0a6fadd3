#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// The cutter's blade spin: while enabled it turns its object about its own x axis by a fixed
/// step every frame (not scaled by the frame time, so a faster frame rate spins it faster).
class rotateCutterBlade final : public Behaviour {
public:
    /// Turn per frame, degrees.
    static constexpr float kDegreesPerFrame = 50.0f;

    void Update() override;
};

}  // namespace gb
