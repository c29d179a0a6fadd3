/*
 * Moves one crane part along one axis by reading its current value from the transform, changing it
 * by the slider's rate and writing it back. No position is stored in the joint, so changes made to
 * the part elsewhere are picked up on the next step.
 */
#include "game/machines/DirectJoint.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"

namespace gb {

// 350 becomes -10 and 180 stays 180. Only one turn is taken off, so the input must already lie in
// [0, 360).
float WrapAngle(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

float DirectJoint::Read(const Transform& part) const {
    const Vec3 euler = part.LocalEulerAngles();
    const Vec3 position = part.LocalPosition();
    float value = 0.0f;
    switch (quantity) {
        case JointQuantity::Yaw: value = euler.y; break;
        case JointQuantity::Pitch: value = euler.x; break;
        case JointQuantity::Roll: value = euler.z; break;
        // Positions return early because angle wrapping would corrupt a distance above 180.
        case JointQuantity::LocalX: return position.x;
        case JointQuantity::LocalY: return position.y;
    }
    return raw ? value : WrapAngle(value);
}

float DirectJoint::Step(Transform& part, float slider, float threshold, float dt) const {
    // Limits apply only when the slider moves the part, so one resting outside its range stays
    // there. With a high limit of 50, a roll of 49.9 at 15 per second over 0.02 s reaches 50.2 and
    // is cut to 50.
    const auto limit = [this](float v) { return limited ? std::clamp(v, low, high) : v; };
    float value = Read(part);
    // Both tests run in the same frame, each reading the slider; at most one holds.
    if (slider > threshold) value = limit(value + ratePositive * dt);
    if (slider < -threshold) value = limit(value + rateNegative * dt);
    // The whole vector is fetched so that a position joint can replace one component and keep the
    // other two.
    Vec3 position = part.LocalPosition();
    switch (quantity) {
        case JointQuantity::Yaw: part.SetLocalEulerAngles(Vec3(0.0f, value, 0.0f)); break;
        case JointQuantity::Pitch: part.SetLocalEulerAngles(Vec3(value, 0.0f, 0.0f)); break;
        case JointQuantity::Roll: part.SetLocalEulerAngles(Vec3(0.0f, 0.0f, value)); break;
        case JointQuantity::LocalX: position.x = value; part.SetLocalPosition(position); break;
        case JointQuantity::LocalY: position.y = value; part.SetLocalPosition(position); break;
    }
    return value;
}

}  // namespace gb
