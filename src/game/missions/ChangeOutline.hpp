#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class Outline;

/// A pulsing outline on an object waiting to be picked: its width swings from 1 to 4 and back
/// every 2 s of game time. The object hides itself when something tagged "Picked" reaches it.
class ChangeOutline final : public Behaviour {
public:
    static constexpr float kMinWidth = 1.0f;   ///< pixels, at whole even seconds
    static constexpr float kWidthSwing = 3.0f; ///< pixels added at whole odd seconds
    static constexpr float kPeriod = 2.0f;     ///< seconds

    bool isChange = true;   ///< the outline pulses
    bool isPicked = false;  ///< the pulse stops once picked

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    /// The outline width at game time `t` seconds: 1 + 3 × a triangle wave of period 2 s.
    static float WidthAt(double t);

private:
    Ref<Outline> outline;
};

}  // namespace gb
