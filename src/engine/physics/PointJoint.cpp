/*
 * Builds the Bullet ball constraint that pins a point of one body to another body or to the world.
 */
#include "engine/physics/PointJoint.hpp"

#include "engine/physics/JointFrames.hpp"

namespace gb {

GB_REGISTER(PointJoint).Base<Joint>();

std::unique_ptr<btTypedConstraint> PointJoint::CreateConstraint(Rigidbody& a, Rigidbody* b) {
    const bullet::JointFrames f = bullet::ComputeJointFrames(*this, a, b);
    // Without a second body, Bullet holds the pivot at its current world position.
    if (!b) return std::make_unique<btPoint2PointConstraint>(*a.BulletBody(), f.pivotInA);
    return std::make_unique<btPoint2PointConstraint>(*a.BulletBody(), *b->BulletBody(), f.pivotInA, f.pivotInB);
}

}  // namespace gb
