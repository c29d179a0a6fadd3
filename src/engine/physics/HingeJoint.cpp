/*
 * Builds a Bullet hinge from the pivot and axis that ComputeJointFrames gives.
 */
#include "engine/physics/HingeJoint.hpp"

#include "engine/physics/JointFrames.hpp"

namespace gb {

GB_REGISTER(HingeJoint).Base<Joint>();

std::unique_ptr<btTypedConstraint> HingeJoint::CreateConstraint(Rigidbody& a, Rigidbody* b) {
    const bullet::JointFrames f = bullet::ComputeJointFrames(*this, a, b);
    // With no second body, this constructor hinges the body to the fixed world, so side A's frame
    // is enough.
    if (!b) return std::make_unique<btHingeConstraint>(*a.BulletBody(), f.pivotInA, f.axisInA);
    return std::make_unique<btHingeConstraint>(*a.BulletBody(), *b->BulletBody(), f.pivotInA, f.pivotInB, f.axisInA,
                                               f.axisInB);
}

}  // namespace gb
