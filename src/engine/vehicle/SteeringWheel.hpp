#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/ui/PointerHoldTarget.hpp"

namespace gb {

/// The on-screen steering wheel: a finger put on it and dragged round its centre turns it, up to
/// `maxAngle` either way, and the turn steers (full lock at `maxAngle`). Let go, it springs back
/// to the middle at `returnSpeed`. A knob child travels round the rim to show the turn.
class SteeringWheel final : public PointerHoldTarget {
public:
    float maxAngle = 180.0f;     ///< wheel turn at full lock, degrees either way
    float returnSpeed = 540.0f;  ///< spring-back, degrees per second of unscaled time
    Ref<GameObject> knob;        ///< moved round the rim by the turn; optional
    float knobRadius = 80.0f;    ///< reference pixels from the centre

    /// The wheel's turn now, degrees; positive is clockwise (steers right).
    float Angle() const { return angle; }
    bool IsHeld() const { return held; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerMove(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void Update() override;
    void OnDisable() override;

private:
    /// Direction of a point from the wheel centre, degrees clockwise from straight up.
    float Bearing(const Vec2& point) const;
    void Publish();

    float angle = 0.0f;
    float lastBearing = 0.0f;
    bool held = false;
    int pointer = -1;
    bool centred = true;  // the last value written was 0
};

}  // namespace gb
