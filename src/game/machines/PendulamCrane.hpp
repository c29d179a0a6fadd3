#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// A slewing crane on the pendulum-crane sliders: slider 12 slews `CraneCenter`, slider 10 luffs
/// `Arm1` (pitch, degrees) and slider 11 slides `Arm2` along its local y. Parts left empty are
/// skipped, so a crane that only slews uses the class with `CraneCenter` alone. The first time
/// the crane enters a trigger tagged "activefrontcam" the driving camera switches to its next
/// view.
class PendulamCrane final : public Behaviour {
public:
    Ref<GameObject> CraneCenter;  ///< slewing base
    Ref<GameObject> Arm1;         ///< luffing boom
    Ref<GameObject> Arm2;         ///< sliding pendulum section
    /// Dead zone of the sliders that use it; 0 when a crane starts.
    static float sliderValue;
    /// Upper limit of the boom pitch, degrees.
    float maxarm1 = 60.0f;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    /// The front-camera switch has happened.
    bool FrontCamActive() const { return activeCam; }

private:
    bool activeCam = false;
};

}  // namespace gb
