#pragma once

#include "engine/core/Component.hpp"

namespace gb {

/// Steering by tilting the device. Each frame while enabled the device's tilt becomes the
/// steering axis: nothing within the dead zone, then rising to full lock, scaled by the
/// sensitivity. The sensitivity is a setting kept under "TiltSensitivity".
class TiltSteering final : public Behaviour {
public:
    /// Settings key of the sensitivity.
    static constexpr const char* kSensitivityKey = "TiltSensitivity";
    static constexpr float kMinSensitivity = 0.25f;
    static constexpr float kMaxSensitivity = 4.0f;

    float deadZone = 0.1f;    ///< tilt (0..1 of full tilt) that does not steer
    float sensitivity = 1.0f; ///< steering per tilt beyond the dead zone; the stored value wins

    /// Steering axis (−1..1) for a tilt (−1..1).
    static float Map(float tilt, float deadZone, float sensitivity);

    /// Degrees the screen's left-right line leans from level for full tilt.
    static constexpr float kFullTiltDegrees = 45.0f;
    /// The sideways tilt (−1..1, positive: the screen's right edge lower) of a device whose
    /// orientation sensor reads `beta` (degrees about the device's x axis) and `gamma` (degrees
    /// about its y axis), with its screen turned `screenAngle` degrees from its natural upright
    /// (90: landscape with the device's top on the left). It is how far the screen's left-right
    /// line leans from level, so it reads alike held upright, leaned back or flat.
    static float FromOrientation(float beta, float gamma, float screenAngle);

    void Start() override;
    void Update() override;
    void OnDisable() override;

    /// Sets and stores the sensitivity, kept within its range (a settings slider calls this).
    void SetSensitivity(float value);
};

}  // namespace gb
