#pragma once

#include "engine/services/HapticsService.hpp"

namespace gb {

class GamepadRouter;

/// The desktop haptics: an impact is a short rumble of the open game pads, stronger and longer
/// for a harder knock. Without a pad nothing happens.
class PadHaptics final : public HapticsService {
public:
    explicit PadHaptics(GamepadRouter& pads) : pads(pads) {}

    void Impact(HapticImpact strength) override;

private:
    GamepadRouter& pads;
};

}  // namespace gb
