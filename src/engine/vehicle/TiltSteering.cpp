#include "engine/vehicle/TiltSteering.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.hpp"
#include "engine/core/Reflection.hpp"
#include "engine/services/PlayerPrefs.hpp"

namespace gb {

float TiltSteering::Map(float tilt, float deadZone, float sensitivity) {
    const float magnitude = std::min(std::abs(tilt), 1.0f);
    // Rejecting a dead zone of 1 or more keeps the divisor below positive.
    if (magnitude <= deadZone || deadZone >= 1.0f) return 0.0f;
    // With dead zone 0.1 and sensitivity 1, a tilt of 0.55 gives 0.45 / 0.9 = 0.5; sensitivity 2
    // reaches full lock there.
    const float steer = std::min(1.0f, (magnitude - deadZone) / (1.0f - deadZone) * sensitivity);
    return tilt < 0.0f ? -steer : steer;
}

float TiltSteering::FromOrientation(float beta, float gamma, float screenAngle) {
    if (!std::isfinite(beta) || !std::isfinite(gamma) || !std::isfinite(screenAngle)) return 0.0f;
    const float b = glm::radians(beta), g = glm::radians(gamma), s = glm::radians(screenAngle);
    // Up in the device's frame (x right, y toward its top, z out of the screen) for the
    // sensor's z-x-y angles.
    const Vec3 up{-std::cos(b) * std::sin(g), std::sin(b), std::cos(b) * std::cos(g)};
    // The screen's right edge in that frame: the device's x axis turned back by the screen's
    // angle. Gravity along it is the lean.
    const Vec2 right{std::cos(s), -std::sin(s)};
    const float across = std::clamp(up.x * right.x + up.y * right.y, -1.0f, 1.0f);
    const float lean = glm::degrees(std::asin(-across));
    return std::clamp(lean / kFullTiltDegrees, -1.0f, 1.0f);
}

void TiltSteering::Start() {
    const float stored = PlayerPrefs::GetFloat(kSensitivityKey, sensitivity);
    if (std::isfinite(stored)) sensitivity = std::clamp(stored, kMinSensitivity, kMaxSensitivity);
}

void TiltSteering::Update() { Input::SetSteeringAxis(Map(Input::TiltAxis(), deadZone, sensitivity)); }

// Without this the last tilt would remain on the axis.
void TiltSteering::OnDisable() { Input::SetSteeringAxis(0.0f); }

void TiltSteering::SetSensitivity(float value) {
    if (!std::isfinite(value)) return;
    sensitivity = std::clamp(value, kMinSensitivity, kMaxSensitivity);
    PlayerPrefs::SetFloat(kSensitivityKey, sensitivity);
}

GB_REGISTER(TiltSteering).Field(GB_MEMBER(deadZone)).Field(GB_MEMBER(sensitivity)).Method(GB_MEMBER(SetSensitivity));

}  // namespace gb
