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

    void Start() override;
    void Update() override;
    void OnDisable() override;

    /// Sets and stores the sensitivity, kept within its range (a settings slider calls this).
    void SetSensitivity(float value);
};

}  // namespace gb
