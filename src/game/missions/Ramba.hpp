#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// The drill of the drilling rig's head. Its drilling is switched by the hold-to-drill
/// button of the gameplay screen.
class Ramba final : public Behaviour {
public:
    /// The live component, set when it is created.
    static Ref<Ramba> instance;

    void Awake() override;

    /// Switches drilling on (button held) or off (button released). The drilling itself is not
    /// built yet, so for now this does nothing.
    void OilDrill(bool status);
};

}  // namespace gb
