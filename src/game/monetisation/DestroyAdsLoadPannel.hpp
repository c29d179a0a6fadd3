#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// The short "loading the ad" panel: once enabled, its object removes itself after kSeconds.
class DestroyAdsLoadPannel final : public Behaviour {
public:
    void OnEnable() override;

    static constexpr float kSeconds = 0.3f;
};

}  // namespace gb
