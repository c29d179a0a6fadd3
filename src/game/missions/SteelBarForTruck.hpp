#pragma once

#include "game/missions/SteelBarPlacement.hpp"

namespace gb {

/// A steel bar loaded onto a truck: placed on its marker it is counted, the crane's sliders are
/// set to run it back, the next load is shown, and the bar settles onto the truck bed, sliding
/// toward `newPosition` and turning toward `NewRotation` every frame from then on.
class SteelBarForTruck final : public SteelBarPlacement {
public:
    /// Target local Euler angles, degrees.
    Vec3 NewRotation{-90.0f, 0.0f, -90.0f};
    /// Settle target; y is set on the scene object, x and z come from the marker.
    Vec3 newPosition{0.0f};

    /// Slide speed cap, units per second.
    static constexpr float kSlideSpeed = 4.0f;
    /// Turn cap, radians per second.
    static constexpr float kTurnSpeed = 0.5f;

    void Update() override;
    /// A bar on the truck already is not placed again.
    void OnTriggerStay(Collider& other) override;

    bool IsSettling() const { return movetoPosition; }

protected:
    float Rate() const override { return 1.2f; }
    int Goal() const override { return 0; }
    std::string GoalLabel(int) const override { return ""; }
    void Place(GameObject& slot) override;

private:
    bool movetoPosition = false;
};

}  // namespace gb
