/*
 * Builds a Bullet capsule along the chosen local axis from the scaled radius and total height.
 */
#include "engine/physics/CapsuleCollider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.hpp"

namespace gb {

GB_REGISTER(CapsuleCollider)
    .Base<Collider>()
    .Field(GB_MEMBER(radius)).Range(0, 1e5)
    .Field(GB_MEMBER(height)).Range(0, 1e5)
    .Field(GB_MEMBER(direction));

Collider::ShapeKey CapsuleCollider::ShapeParameters() const {
    return {radius, height, static_cast<float>(direction)};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vec3& scale) const {
    const int axis = std::clamp(direction, 0, 2);
    const float along = scale[axis];
    // The remainders pick the two other axes (0 and 1 for axis 2); the larger scale wins, as the
    // cross-section must stay round.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    // With radius 0.5 and height 2 at scale 1, the straight part is 1; a height under two radii
    // leaves a sphere.
    const float r = std::abs(radius) * across;
    // Bullet's height is the straight part between the caps.
    const float straight = std::max(0.0f, std::abs(height) * along - 2.0f * r);
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, straight);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, straight);
        default:
            return std::make_unique<btCapsuleShape>(r, straight);
    }
}

}  // namespace gb
