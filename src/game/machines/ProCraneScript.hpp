#pragma once

#include "game/machines/SlewingCrane.hpp"

namespace gb {

/// The pro slewing crane: the same arm with fixed hand limits, parking twice as fast and
/// keeping its own height on the marker.
class ProCraneScript final : public SlewingCrane {
public:
    /// Class-wide dead zone of the boom, jib and hand sliders; 0 when a crane starts.
    static float sliderValue;
    static constexpr float kRate = 0.2f;  ///< park bar per second
    static constexpr float kHandMin = -40.0f, kHandMax = 70.0f;  ///< degrees

protected:
    float Rate() const override { return kRate; }
    float DeadZone() const override { return sliderValue; }
    void ResetDeadZone() override { sliderValue = 0.0f; }
    float HandMinimum() const override { return kHandMin; }
    float HandMaximum() const override { return kHandMax; }
    Vec3 ParkedPosition(const Vec3& marker) const override {
        return Vec3(marker.x, GetTransform().Position().y, marker.z);
    }
};

}  // namespace gb
