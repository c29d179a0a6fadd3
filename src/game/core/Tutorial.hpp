#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// A one-shot hint: the first collider that enters the trigger shows the tutorial hand for 2 s.
class Tutorial final : public Behaviour {
public:
    void OnTriggerEnter(Collider& other) override;

    /// Hides the tutorial hand (a delayed call).
    void hidehand();

    /// The hint has been shown.
    bool IsActive() const { return isactive; }

private:
    bool isactive = false;
};

}  // namespace gb
