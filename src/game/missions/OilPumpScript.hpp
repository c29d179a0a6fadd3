#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// The oil pump of the oil levels. Its drilling is switched by the hold-to-drill
/// button of the gameplay screen.
class OilPumpScript final : public Behaviour {
public:
    /// The live component, set when it is created.
    static Ref<OilPumpScript> instance;

    void Awake() override;

    /// Switches drilling on (button held) or off (button released). The drilling itself is not
    /// built yet, so for now this does nothing.
    void OilDrill(bool status);
};

}  // namespace gb
