#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class BoxCollider;
class rotateCutterBlade;

/// The rotary cutter on a digger. The hub's cutter button switches it on and off: while it runs
/// the blade spins, the cutting volume is live and the cutter sound plays. A piece tagged
/// "drop" that enters the running volume sparks at once and breaks off its stone group 1 s
/// later (one hit on the group). Arriving at a stone area ("StoneArea") puts the area away and
/// draws the player's eye to the cutter button.
class RotateCutter final : public Behaviour {
public:
    /// Stone groups cut down in this level; 0 when the cutter starts.
    static int StonesCount;

    Ref<GameObject> DestroyParti;      ///< break effect template (inactive), shown 2 s at each break
    Ref<GameObject> MetalicEffect;     ///< spark effect template (inactive), shown 2 s at each contact
    Ref<GameObject> EffectTrans;       ///< where the sparks show
    Ref<rotateCutterBlade> CutterBlade;  ///< the blade spin, enabled only while the cutter runs
    Ref<BoxCollider> CutterTrigger;    ///< the cutting volume, enabled only while the cutter runs

    /// Contact to break, seconds.
    static constexpr float kBreakDelay = 1.0f;
    /// How long the sparks, the break effect and the broken piece stay, seconds.
    static constexpr float kSparkSeconds = 2.0f;
    static constexpr float kEffectSeconds = 2.0f;
    static constexpr float kPieceSeconds = 3.5f;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    /// Switches the cutter on or off (the cutter button).
    void ActiveCutter();

    bool IsActive() const { return isActive; }

private:
    Sequence BreakRoutine(Ref<GameObject> piece);
    void SetRunning(bool running);

    float size = 1.0f;
    bool isActive = false;
};

}  // namespace gb
