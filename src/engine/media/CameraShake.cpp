#include "engine/media/CameraShake.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.hpp"
#include "engine/core/Time.hpp"

namespace gb {
namespace {
// Smooth pseudo-noise in -1..1: two incommensurate sines per channel, so the shake never
// visibly repeats and the same run always shakes the same way.
float Wobble(float t, float seed) { return 0.6f * std::sin(t * 6.283f + seed) + 0.4f * std::sin(t * 13.7f + seed * 2.3f); }
}  // namespace

void CameraShake::AddStress(float amount) { stress = std::clamp(stress + amount, 0.0f, 1.0f); }

void CameraShake::Update() {
    const float dt = Time::DeltaTime();
    if (stress <= 0.0f) {
        phase = 0.0f;
        return;
    }
    phase += dt;
    stress = std::max(0.0f, stress - decay * dt);
}

Vec3 CameraShake::PositionOffset() const {
    const float k = stress * stress * maxOffset;
    const float t = phase * frequency;
    return {k * Wobble(t, 0.0f), k * Wobble(t, 1.7f), k * 0.5f * Wobble(t, 3.1f)};
}

Vec3 CameraShake::RotationOffset() const {
    const float k = stress * stress * maxAngle;
    const float t = phase * frequency;
    return {k * Wobble(t, 4.2f), k * Wobble(t, 5.3f), k * Wobble(t, 6.4f)};
}

GB_REGISTER(CameraShake)
    .Field(GB_MEMBER(decay))
    .Field(GB_MEMBER(maxOffset))
    .Field(GB_MEMBER(maxAngle))
    .Field(GB_MEMBER(frequency))
    .Method(GB_MEMBER(AddStress));

}  // namespace gb
