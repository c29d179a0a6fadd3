#pragma once

#include "game/machines/SlewingCrane.hpp"

namespace gb {

/// The mobile slewing crane: its arm on the sliders, the hand limits set on the scene object,
/// and parking on a marker's exact position at 0.1 bar per second.
class CraneScript final : public SlewingCrane {
public:
    /// Class-wide dead zone of the boom, jib and hand sliders; 0 when a crane starts.
    static float sliderValue;
    static constexpr float kRate = 0.1f;  ///< park bar per second

    float HandMin = -40.0f;  ///< hand pitch limit, degrees
    float HandMax = 70.0f;   ///< hand pitch limit, degrees

protected:
    float Rate() const override { return kRate; }
    float DeadZone() const override { return sliderValue; }
    void ResetDeadZone() override { sliderValue = 0.0f; }
    float HandMinimum() const override { return HandMin; }
    float HandMaximum() const override { return HandMax; }
    Vec3 ParkedPosition(const Vec3& marker) const override { return marker; }
};

}  // namespace gb
