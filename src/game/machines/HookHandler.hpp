#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class LineRenderer;
class PointJoint;

/// The hook of a rope crane. It keeps `levelPivot` (the hook's parent below the boom tip) level,
/// so the winch lowers the hook straight down whatever the boom's angle, and draws the rope from
/// `ropeTop` to the hook. Held for `holdSeconds` against a load's lifting eye (a collider tagged
/// "ContainerPoint"), it takes the load on a free pivot, so the load hangs below the hook and
/// swings; the eye is retagged so it acts once. The hook lets go when the load is put away
/// (hidden, removed, or its body taken away once it is placed).
class HookHandler final : public Behaviour {
public:
    Ref<GameObject> levelPivot;  ///< kept level each frame; empty: nothing is levelled
    Ref<GameObject> ropeTop;     ///< where the rope leaves the boom
    Ref<LineRenderer> Line;      ///< the hoist rope, boom tip to hook
    Ref<LineRenderer> sling;     ///< drawn from the hook to the carried load's eye
    /// Time the hook must stay at a lifting eye before it takes the load, seconds.
    float holdSeconds = 0.5f;

    void Update() override;
    void LateUpdate() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    /// The load on the hook, if any.
    GameObject* Load() const { return load.Get(); }

private:
    void Take(Collider& eye);
    void Release();

    Ref<GameObject> load;
    Ref<GameObject> eye;
    Ref<PointJoint> joint;
    float held = 0.0f;
};

}  // namespace gb
