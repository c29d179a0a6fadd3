#pragma once

#include "engine/physics/Collider.hpp"

namespace gb {

/// A sphere centred on `center`. Under a non-uniform scale the largest axis scales the radius.
class SphereCollider final : public Collider {
public:
    float radius = 0.5f;  ///< local units

protected:
    ShapeKey ShapeParameters() const override;
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
};

}  // namespace gb
