#include "engine/physics/MeshCollider.hpp"

#include <cmath>
#include <numbers>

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
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kRingSegments;
        out.push_back({radius * std::cos(a), y, radius * std::sin(a)});
    }
}

void AddSphere(std::vector<Vec3>& out, float radius, float yOffset, bool upper, bool lower) {
    for (int r = 0; r <= kSphereRings; ++r) {
        const float phi = std::numbers::pi_v<float> * (static_cast<float>(r) / kSphereRings - 0.5f);  // -90..90 degrees
        if ((phi > 0 && !upper) || (phi < 0 && !lower)) continue;
        AddRing(out, yOffset + radius * std::sin(phi), radius * std::cos(phi));
    }
}
}  // namespace

std::vector<Vec3> MeshCollider::HullPoints(PrimitiveMesh kind) {
    std::vector<Vec3> p;
    switch (kind) {
        case PrimitiveMesh::Box:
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
    for (const Vec3& v : HullPoints(mesh)) hull->addPoint(bullet::ToBt(v * scale), false);
    hull->recalcLocalAabb();
    hull->setMargin(kHullMargin);
    return hull;
}

}  // namespace gb
