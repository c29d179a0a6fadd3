#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class Animator;
class BoxCollider;

/// The drill's on/off switch, bound to the hub's drill button: while on, the needle runs and its
/// tip breaks the pieces it meets.
class NeedleScript final : public Behaviour {
public:
    Ref<Animator> needleAnim;       ///< the needle's running motion
    Ref<BoxCollider> NeedleTrigger; ///< the needle tip's volume

    void Start() override;

    /// Switches the drill on or off (the drill button).
    void ActiveNeedle();

    bool IsActive() const { return isActive; }

private:
    bool isActive = false;
};

}  // namespace gb
