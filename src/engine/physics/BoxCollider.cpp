#include "engine/physics/BoxCollider.hpp"

#include <cmath>

#include "engine/physics/BulletMath.hpp"

namespace gb {

GB_REGISTER(BoxCollider).Base<Collider>().Field(GB_MEMBER(size)).Range(0, 1e5);

Collider::ShapeKey BoxCollider::ShapeParameters() const { return {size.x, size.y, size.z}; }

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vec3& scale) const {
    const Vec3 half = glm::abs(size * scale) * 0.5f;
    // The box keeps its outer size; its margin shrinks for thin boxes.
    return std::make_unique<btBoxShape>(bullet::ToBt(half));
}

}  // namespace gb
