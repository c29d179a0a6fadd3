#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// Raises dust while the tool works a marked area: while a collider tagged "StratEffect" stays
/// in this object's trigger volume the dust effect is shown, and it is hidden when one leaves.
class EnanleDustEffect final : public Behaviour {
public:
    Ref<GameObject> objectEnable;  ///< the dust effect

    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace gb
