#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// A prop that stands as a ghost until the player's machine reaches it; from then on it is a
/// solid body that falls and can be pushed.
class Prop final : public Behaviour {
public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace gb
