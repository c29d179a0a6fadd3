#pragma once

#include "engine/physics/Collider.hpp"

namespace gb {

/// A capsule centred on `center` along one local axis.
class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;  ///< local units
    float height = 2.0f;  ///< total length including both caps, local units
    int direction = 1;    ///< the long axis: 0 x, 1 y, 2 z

protected:
    ShapeKey ShapeParameters() const override;
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
};

}  // namespace gb
