#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class Rigidbody;

/// The hook point of a steel bar: touched by the lifting tool ("bucket") while no other bar
/// hangs, it moves onto the tool and lets the bar hang from it.
class SteelBarPickPoint final : public Behaviour {
public:
    Ref<Rigidbody> rb;  ///< the bar's rigid body

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace gb
