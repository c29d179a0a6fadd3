#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class Animator;
class Image;
class Text;

/// The oil pump. While pumping is switched on (the hub's pump button held) its working motion
/// runs, the oil shows, the mud column grows and two bars fill at a fixed rate per second: the
/// pump's own oil bar and the level bar. The level is won when the pump's own bar is full.
class OilPumpScript final : public Behaviour {
public:
    /// Both bars' fill rate while pumping, bar per second (20 s from empty).
    static constexpr float kFillRate = 0.05f;
    /// Growth of the mud column's local y scale while pumping, per second.
    static constexpr float kMudGrowth = 0.3f;

    /// The live pump, set when it is created.
    static Ref<OilPumpScript> instance;

    Ref<Animator> drillAnim;  ///< the pump's working motion, enabled while pumping
    Ref<GameObject> mud;  ///< the mud column
    Ref<GameObject> oilParticles;  ///< oil effect, shown while pumping
    Ref<GameObject> wellJet;  ///< optional: the well's jet of oil, shown when the well comes in (the pump's bar full)
    Ref<Image> oilBarFiller;  ///< the pump's own oil bar; decides completion
    Ref<Image> filler;  ///< the level bar; the hub's Stonefiller, taken at start
    Ref<Text> counterText;  ///< the hub's PercentText, taken at start

    void Awake() override;
    void Start() override;
    void Update() override;

    /// Switches pumping on (button pressed) or off (released).
    void OilDrill(bool status);

    bool IsPumping() const { return fillStatus; }
    bool IsComplete() const { return complete; }

private:
    bool fillStatus = false;
    bool complete = false;
};

}  // namespace gb
