#pragma once

#include "engine/physics/Collider.hpp"

namespace gb {

/// A box centred on `center`.
class BoxCollider final : public Collider {
public:
    Vec3 size{1.0f};  ///< edge lengths in the object's local units

protected:
    ShapeKey ShapeParameters() const override;
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
};

}  // namespace gb
