#pragma once

#include <vector>

#include "engine/services/HapticsService.hpp"

namespace gb {

/// The test double: keeps every pulse, in order, and vibrates nothing.
class RecordingHaptics final : public HapticsService {
public:
    void Impact(HapticImpact strength) override { pulses.push_back(strength); }

    std::vector<HapticImpact> pulses;
};

}  // namespace gb
