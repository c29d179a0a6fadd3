#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// The pour spout: shows `objectEnable` while it is over an active bar slot ("barPos").
class ConcretePour final : public Behaviour {
public:
    Ref<GameObject> objectEnable;

    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace gb
