#pragma once

#include "engine/media/MeshRenderer.hpp"
#include "engine/physics/Collider.hpp"

namespace gb {

/// The convex hull of one of the built-in primitive shapes (each fits a unit cube centred on
/// the object, as the renderer draws them), offset by `center`.
class MeshCollider final : public Collider {
public:
    PrimitiveMesh mesh = PrimitiveMesh::Box;

    /// Hull points of a primitive in its unit cube.
    static std::vector<Vec3> HullPoints(PrimitiveMesh mesh);
    /// The drawn shape's texture coordinates at a world point on its surface: per face of a box,
    /// around the side (or across a cap) of a cylinder, by longitude and latitude on a sphere;
    /// (0, 0) on the other shapes.
    Vec2 TextureCoordAt(const Vec3& worldPoint) const override;

protected:
    ShapeKey ShapeParameters() const override;
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
};

}  // namespace gb
