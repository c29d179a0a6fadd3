#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace gb {

/// Receives shake stress and turns it into a small offset of the camera pose. Stress is kept in
/// 0..1 and decays over scaled time, so a paused game stops shaking; the offset grows with the
/// square of the stress. The renderer adds PositionOffset and RotationOffset to the main camera.
class CameraShake final : public Behaviour {
public:
    float decay = 1.0f;            ///< stress lost per second
    float maxOffset = 0.3f;        ///< world units at full stress
    float maxAngle = 2.0f;         ///< degrees at full stress
    float frequency = 20.0f;       ///< shakes per second

    /// Adds stress (clamped so the total stays in 0..1).
    void AddStress(float amount);
    float Stress() const { return stress; }
    /// Offset of the camera position in its local axes, world units.
    Vec3 PositionOffset() const;
    /// Offset of the camera rotation, Euler degrees (pitch, yaw, roll).
    Vec3 RotationOffset() const;

    void Update() override;

private:
    float stress = 0.0f;
    float phase = 0.0f;  // seconds of shaking
};

}  // namespace gb
