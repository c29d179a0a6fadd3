#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// Sits on a machine and hands the radar rig the machine's reference point and its target
/// when the machine starts.
class RadarObjectScript final : public Behaviour {
public:
    /// Reference point on this machine (must have a parent: the rig takes its heading).
    Ref<GameObject> helpTrans;
    /// A second reference handed to the rig.
    Ref<GameObject> newobj;
    /// The target of this machine; shown when the machine starts.
    Ref<GameObject> targetObjs;

    void Start() override;
    void Update() override;
};

}  // namespace gb
