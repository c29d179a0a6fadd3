#pragma once

#include "engine/core/Reflection.hpp"

namespace gb {

/// How hard a haptic pulse knocks.
enum class HapticImpact { Light, Medium, Heavy };
GB_ENUM(HapticImpact, {"Light", HapticImpact::Light}, {"Medium", HapticImpact::Medium}, {"Heavy", HapticImpact::Heavy});

/// Short vibrations that the player feels when something breaks or lands.
class HapticsService {
public:
    virtual ~HapticsService() = default;
    /// One short impact pulse. A device that cannot vibrate does nothing.
    virtual void Impact(HapticImpact strength) = 0;
};

}  // namespace gb
