/*
 * Builds a sphere's physics shape from its radius and the largest axis of the scale, with the
 * radius as its one shape parameter.
 */
#include "engine/physics/SphereCollider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.hpp"

namespace gb {

GB_REGISTER(SphereCollider).Base<Collider>().Field(GB_MEMBER(radius)).Range(0, 1e5);

Collider::ShapeKey SphereCollider::ShapeParameters() const { return {radius}; }

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vec3& scale) const {
    const float s = std::max({scale.x, scale.y, scale.z});
    // A negative radius counts by its size: radius -0.5 under scale (1, 3, 2) gives 1.5.
    return std::make_unique<btSphereShape>(std::abs(radius) * s);
}

}  // namespace gb
