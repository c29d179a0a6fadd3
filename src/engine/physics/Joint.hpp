#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Reflection.hpp"

class btTypedConstraint;

namespace gb {

class PhysicsWorld;
class Rigidbody;

/// Ties the Rigidbody on its object to `connectedBody`, or to the world when that is empty
/// (or has been destroyed). The joint takes hold at the first physics step after it is enabled,
/// keeping the bodies' relative pose of that moment; disabling or destroying it lets go.
class Joint : public Component {
public:
    ~Joint() override;

    Ref<Rigidbody> connectedBody;  ///< the other body; empty: the world
    Vec3 anchor{0.0f};             ///< the joint's point in this object's local space
    Vec3 axis{1.0f, 0.0f, 0.0f};   ///< the joint's axis in this object's local space
    bool enableCollision = false;  ///< whether the two bodies still collide with each other

    /// Whether the Bullet constraint currently exists.
    bool IsHolding() const { return constraint != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Joint() = default;
    /// Builds the constraint between the two bodies (b may be null for the world).
    virtual std::unique_ptr<btTypedConstraint> CreateConstraint(Rigidbody& a, Rigidbody* b) = 0;

private:
    friend class PhysicsWorld;

    PhysicsWorld* world = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    Rigidbody* heldA = nullptr;
    Rigidbody* heldB = nullptr;
    size_t worldIndex = 0;
};

}  // namespace gb
