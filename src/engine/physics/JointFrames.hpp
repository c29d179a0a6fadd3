#pragma once

// The frames a joint is built from: its anchor and axis taken from the first body's object and
// expressed in both bodies' Bullet frames as they stand now.

#include "engine/core/Transform.hpp"
#include "engine/physics/BulletMath.hpp"
#include "engine/physics/Joint.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace gb::bullet {

struct JointFrames {
    btVector3 pivotInA, pivotInB;  // pivotInB is in world space when there is no second body
    btVector3 axisInA, axisInB;
    btTransform bodyA, bodyB;      // the bodies' world transforms (identity for the world)
};

inline JointFrames ComputeJointFrames(const Joint& joint, Rigidbody& a, Rigidbody* b) {
    JointFrames f;
    const Transform& t = joint.GetTransform();
    const btVector3 worldPivot = ToBt(t.TransformPoint(joint.anchor));
    Vec3 axis = joint.axis;
    if (glm::length(axis) < 1e-6f) axis = {1.0f, 0.0f, 0.0f};
    const btVector3 worldAxis = ToBt(glm::normalize(t.TransformDirection(axis)));
    f.bodyA = a.BulletBody()->getWorldTransform();
    f.bodyB = b ? b->BulletBody()->getWorldTransform() : btTransform::getIdentity();
    f.pivotInA = f.bodyA.inverse() * worldPivot;
    f.pivotInB = f.bodyB.inverse() * worldPivot;
    f.axisInA = f.bodyA.getBasis().transpose() * worldAxis;
    f.axisInB = f.bodyB.getBasis().transpose() * worldAxis;
    return f;
}

}  // namespace gb::bullet
