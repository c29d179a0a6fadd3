#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class Animator;
class Text;

/// The breaking hammer on a digger: the hub's hammer button plays its strike motion, whose
/// events open and close the strike window (HitTrue, HitFalse) in which the hammer head breaks
/// what it meets. It also keeps the count of buildings brought down in the level.
class HammerAnim final : public Behaviour {
public:
    /// True during the strike window.
    static bool IsHit;
    /// Buildings brought down in this level; 0 when the hammer machine starts.
    static int DestroyCount;
    /// The live hammer, set when it is created.
    static Ref<HammerAnim> instance;

    /// The strike motion's state in the hammer's animation.
    static constexpr const char* kStrikeState = "Strike";

    Ref<GameObject> TempleAreaPanel;  ///< counter panel shown at start; empty: the hub's counter panel
    Ref<Text> count;                  ///< shows DestroyCount; empty: the hub's objective counter
    Ref<Animator> strikeMotion;       ///< plays the strike; empty: the animator on this object

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    void HitTrue();
    void HitFalse();
    /// Shows DestroyCount on the counter.
    void UpdateCount();
    /// Starts the strike motion (the hammer button); a press during a strike is ignored.
    void Strike();
};

}  // namespace gb
