#include "render/PadHaptics.hpp"

#include "render/GamepadRouter.hpp"

namespace gb {

namespace {
/// Motor strengths (0..1) and length of each impact.
struct Pulse {
    float low;
    float high;
    int milliseconds;
};
constexpr Pulse kPulses[] = {
    {0.15f, 0.35f, 40},   // light
    {0.45f, 0.6f, 80},    // medium
    {0.9f, 0.8f, 140},    // heavy
};
}  // namespace

void PadHaptics::Impact(HapticImpact strength) {
    const Pulse& p = kPulses[static_cast<int>(strength)];
    pads.Rumble(p.low, p.high, p.milliseconds);
}

}  // namespace gb
