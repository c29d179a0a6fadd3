#pragma once

#include "game/machines/ParkProgress.hpp"

namespace gb {

/// The forklift: slider 7 raises and lowers the fork carriage `FrontLifter` between `min` and
/// `max` at `smoothVal` units per second (dead zone ±0.1). Held on a park marker until the park
/// bar is full, it is placed on the marker and frozen; parking alone does not win the level.
class ForkLifterPro final : public ParkProgress {
public:
    Ref<GameObject> FrontLifter;  ///< fork carriage
    /// Fork speed, units per second.
    float smoothVal = 1.0f;
    /// Lower and upper fork height, local units.
    float min = 0.0f;
    float max = 4.0f;

    /// Park bar change, bar per second.
    static constexpr float kRate = 0.1f;
    /// Slider dead zone.
    static constexpr float kDeadZone = 0.1f;

    void Start() override;
    void Update() override;

protected:
    float Rate() const override { return kRate; }
    void OnBarFull(Collider& marker) override;
};

}  // namespace gb
