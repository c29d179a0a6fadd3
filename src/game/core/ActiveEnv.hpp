#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// Shows an environment object when it first runs.
class ActiveEnv final : public Behaviour {
public:
    Ref<GameObject> env;

    void Start() override;
};

}  // namespace gb
