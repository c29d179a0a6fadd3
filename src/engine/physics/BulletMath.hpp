#pragma once

// Conversions between the engine's math types and Bullet's (both single precision).

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.hpp"

namespace gb::bullet {

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 ToVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat ToQuat(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform ToBt(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }

/// What a Bullet object's user index says it stands for.
enum ObjectKind : int { kNone = 0, kColliderObject = 1, kBodyObject = 2 };

}  // namespace gb::bullet
