/*
 * Turns a built-in primitive kind into a Bullet convex hull and maps points on that shape's
 * surface to texture coordinates. The hull's points are laid out at a fixed size and multiplied by
 * the object's scale when the shape is made, so a new scale or kind needs a new hull. The texture
 * lookup goes the other way, bringing a world point back into that unscaled space first.
 */
#include "engine/physics/MeshCollider.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Transform.hpp"
#include "engine/physics/BulletMath.hpp"

namespace gb {

GB_REGISTER(MeshCollider).Base<Collider>().Field(GB_MEMBER(mesh));

namespace {
constexpr int kRingSegments = 24;
constexpr int kSphereRings = 8;
// Hulls grow by their margin; keep it small so a hull is close to the drawn shape.
constexpr float kHullMargin = 0.005f;

void AddRing(std::vector<Vec3>& out, float y, float radius) {
    for (int i = 0; i < kRingSegments; ++i) {
        // Steps of 15 degrees from +x toward +z; the last point is at 345 degrees, so the first is
        // not repeated.
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kRingSegments;
        out.push_back({radius * std::cos(a), y, radius * std::sin(a)});
    }
}

void AddSphere(std::vector<Vec3>& out, float radius, float yOffset, bool upper, bool lower) {
    for (int r = 0; r <= kSphereRings; ++r) {
        // Steps of 22.5 degrees. Ring 4 of 0..8 lies exactly at phi = 0 and passes both tests
        // below, so a half sphere keeps its equator.
        const float phi = std::numbers::pi_v<float> * (static_cast<float>(r) / kSphereRings - 0.5f);  // -90..90 degrees
        if ((phi > 0 && !upper) || (phi < 0 && !lower)) continue;
        AddRing(out, yOffset + radius * std::sin(phi), radius * std::cos(phi));
    }
}
}  // namespace

Vec2 MeshCollider::TextureCoordAt(const Vec3& worldPoint) const {
    const Vec3 p = GetTransform().InverseTransformPoint(worldPoint) - center;
    const float twoPi = 2.0f * std::numbers::pi_v<float>;
    const auto around = [&] {
        // atan2 gives -pi..pi; the negative half is moved up so that the result runs 0..1 from +x.
        // A point toward -z has -90 degrees, becomes 270 and gives 0.75.
        float a = std::atan2(p.z, p.x);
        if (a < 0.0f) a += twoPi;
        return a / twoPi;
    };
    switch (mesh) {
        case PrimitiveMesh::Box: {
            // The face is the axis the point lies farthest along; each face runs as the renderer lays it.
            const Vec3 m = glm::abs(p);
            // For example p = (0.5, 0.2, -0.1) lies on the +x face and gives (0.7, 0.4).
            if (m.x >= m.y && m.x >= m.z) return p.x > 0 ? Vec2(p.y + 0.5f, p.z + 0.5f) : Vec2(p.y + 0.5f, 0.5f - p.z);
            if (m.y >= m.z) return p.y > 0 ? Vec2(p.z + 0.5f, p.x + 0.5f) : Vec2(0.5f - p.z, p.x + 0.5f);
            return p.z > 0 ? Vec2(p.x + 0.5f, p.y + 0.5f) : Vec2(0.5f - p.x, p.y + 0.5f);
        }
        case PrimitiveMesh::Cylinder:
            if (std::abs(p.y) >= 0.499f) return {0.5f + p.x, 0.5f + p.z};
            return {around(), p.y + 0.5f};
        case PrimitiveMesh::Sphere: {
            const float r = glm::length(p);
            if (r <= 0.0f) return {0.0f, 0.0f};
            // Rounding can push the ratio just past 1, where acos is NaN. The top pole gives 1,
            // the bottom pole 0.
            return {around(), 1.0f - std::acos(std::clamp(p.y / r, -1.0f, 1.0f)) / std::numbers::pi_v<float>};
        }
        default: return {0.0f, 0.0f};
    }
}

std::vector<Vec3> MeshCollider::HullPoints(PrimitiveMesh kind) {
    std::vector<Vec3> p;
    switch (kind) {
        case PrimitiveMesh::Box:
            // Bits 0, 1 and 2 of i pick the sign of x, y and z: i = 5 is (0.5, -0.5, 0.5).
            for (int i = 0; i < 8; ++i) p.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
            break;
        case PrimitiveMesh::Cylinder:
            AddRing(p, -0.5f, 0.5f);
            AddRing(p, 0.5f, 0.5f);
            break;
        case PrimitiveMesh::Cone:
            AddRing(p, -0.5f, 0.5f);
            p.push_back({0.0f, 0.5f, 0.0f});
            break;
        case PrimitiveMesh::Sphere:
            AddSphere(p, 0.5f, 0.0f, true, true);
            break;
        case PrimitiveMesh::Capsule:
            AddSphere(p, 0.25f, 0.25f, true, false);
            AddSphere(p, 0.25f, -0.25f, false, true);
            break;
        case PrimitiveMesh::Wedge:
            // Full height at the back (-z), sloping down to the floor at the front (+z).
            for (float x : {-0.5f, 0.5f}) {
                p.push_back({x, -0.5f, -0.5f});
                p.push_back({x, -0.5f, 0.5f});
                p.push_back({x, 0.5f, -0.5f});
            }
            break;
        case PrimitiveMesh::Plane:
            for (int i = 0; i < 4; ++i) p.push_back({i & 1 ? 5.0f : -5.0f, 0.0f, i & 2 ? 5.0f : -5.0f});
            break;
        case PrimitiveMesh::Quad:
            for (int i = 0; i < 4; ++i) p.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, 0.0f});
            break;
    }
    return p;
}

Collider::ShapeKey MeshCollider::ShapeParameters() const { return {static_cast<float>(mesh)}; }

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vec3& scale) const {
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounding box until every point is in; recalcLocalAabb then
    // computes it once.
    for (const Vec3& v : HullPoints(mesh)) hull->addPoint(bullet::ToBt(v * scale), false);
    hull->recalcLocalAabb();
    hull->setMargin(kHullMargin);
    return hull;
}

}  // namespace gb
