#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class Image;
class Spin;

/// The drill bit of the drilling rig or of a tower crane. While switched on and held inside a
/// drilling spot (tagged "digpoint") it adds a fixed step to the level bar every physics step,
/// with the spot's dust and, where set, the oil spray; a full bar wins the level. Near the spot
/// (tagged "activeDrillGlow") a hand points at the drill button once.
class Ramba final : public Behaviour {
public:
    /// Bar added per physics step of drilling; 501 steps fill an empty bar in single precision.
    static constexpr float kStep = 0.002f;

    /// The live drill, set when it is created.
    static Ref<Ramba> instance;
    /// Drill switched on (by the hub's drill button).
    static bool isDrilling;

    Ref<Image> filler;  ///< the level bar; the hub's Stonefiller, taken at start
    Ref<Spin> anim;  ///< turns the drill bit while drilling
    Ref<GameObject> OilParticle;  ///< oil spray
    bool activeOil = false;  ///< this drill also shows the oil spray

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    /// Switches drilling on (button pressed) or off (released): the spin and the drill sound.
    void OilDrill(bool status);

private:
    void SetEffects(bool shown);

    bool isActive = false;  // the drill hint has been shown once
    Ref<GameObject> sandParticles;  // dust of the current spot: its first child
};

}  // namespace gb
