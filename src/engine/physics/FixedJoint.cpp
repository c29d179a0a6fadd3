#include "engine/physics/FixedJoint.hpp"

#include "engine/physics/JointFrames.hpp"

namespace gb {

GB_REGISTER(FixedJoint).Base<Joint>();

std::unique_ptr<btTypedConstraint> FixedJoint::CreateConstraint(Rigidbody& a, Rigidbody* b) {
    const bullet::JointFrames f = bullet::ComputeJointFrames(*this, a, b);
    btTransform frameInA = btTransform::getIdentity();
    frameInA.setOrigin(f.pivotInA);
    // The other frame is the same world frame seen from the other body, so the pose holds.
    const btTransform frameInB = f.bodyB.inverse() * f.bodyA * frameInA;
    btRigidBody& other = b ? *b->BulletBody() : btTypedConstraint::getFixedBody();
    return std::make_unique<btFixedConstraint>(*a.BulletBody(), other, frameInA, frameInB);
}

}  // namespace gb
