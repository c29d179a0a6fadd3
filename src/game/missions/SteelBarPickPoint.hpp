#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class Rigidbody;

/// The hook point of a steel bar: touched by the lifting tool ("bucket") while no other bar
/// hangs, it moves onto the tool and lets the bar hang from it. A hanging bar holds the hub's
/// lock (SteelBarConnect) until it is placed; one removed while it hangs (its zone built again,
/// its machine taken away) gives the lock back, or no bar could ever be hooked again.
class SteelBarPickPoint final : public Behaviour {
public:
    Ref<Rigidbody> rb;  ///< the bar's rigid body

    void OnTriggerEnter(Collider& other) override;
    void OnDestroy() override;

    /// The bar has been placed: the lock is the placement's to clear, not this point's.
    void Release() { holding = false; }
    /// Whether this point's bar hangs on the lifting tool.
    bool IsHolding() const { return holding; }

private:
    bool holding = false;
};

}  // namespace gb
