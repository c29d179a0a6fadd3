#include "engine/media/CoplanarFaces.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace gb {
namespace {

// One flat face in world space: four corners in order, its unit normal and its plane offset.
struct Face {
    size_t owner;
    Vec3 corners[4];
    Vec3 normal;
    float offset;
};

// The faces of a shape in its own space: centre, two half-edges and the outward normal.
struct LocalFace {
    Vec3 centre, u, v;
};

constexpr LocalFace kBoxFaces[] = {
    {{0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 0.5f}},  {{-0.5f, 0, 0}, {0, 0, 0.5f}, {0, 0.5f, 0}},
    {{0, 0.5f, 0}, {0, 0, 0.5f}, {0.5f, 0, 0}},  {{0, -0.5f, 0}, {0.5f, 0, 0}, {0, 0, 0.5f}},
    {{0, 0, 0.5f}, {0.5f, 0, 0}, {0, 0.5f, 0}},  {{0, 0, -0.5f}, {0, 0.5f, 0}, {0.5f, 0, 0}},
};
constexpr LocalFace kPlaneFace = {{0, 0, 0}, {0, 0, 5.0f}, {5.0f, 0, 0}};
constexpr LocalFace kQuadFace = {{0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}};

// True when the convex quads a and b, both in the plane with normal n, overlap by more than
// kOverlap: no edge direction of either separates them.
bool Overlap(const Face& a, const Face& b) {
    for (const Face* f : {&a, &b}) {
        for (int e = 0; e < 4; ++e) {
            const Vec3 edge = f->corners[(e + 1) % 4] - f->corners[e];
            Vec3 axis = glm::cross(a.normal, edge);
            const float len = glm::length(axis);
            if (len < 1e-6f) continue;
            axis /= len;
            float a0 = 1e30f, a1 = -1e30f, b0 = 1e30f, b1 = -1e30f;
            for (const Vec3& c : a.corners) {
                a0 = std::min(a0, glm::dot(c, axis));
                a1 = std::max(a1, glm::dot(c, axis));
            }
            for (const Vec3& c : b.corners) {
                b0 = std::min(b0, glm::dot(c, axis));
                b1 = std::max(b1, glm::dot(c, axis));
            }
            if (std::min(a1, b1) - std::max(a0, b0) <= CoplanarFaces::kOverlap) return false;
        }
    }
    return true;
}

// Faces of one colour and texture flicker between two identical pictures, which nobody sees.
bool LookApart(const MeshRenderer& a, const MeshRenderer& b) {
    const float d = std::abs(a.color.r - b.color.r) + std::abs(a.color.g - b.color.g) + std::abs(a.color.b - b.color.b);
    return d > 0.03f || a.texture != b.texture || a.emission.r != b.emission.r || a.emission.g != b.emission.g ||
           a.emission.b != b.emission.b;
}

}  // namespace

std::vector<std::pair<const MeshRenderer*, const MeshRenderer*>> CoplanarFaces::Find(
    const std::vector<const MeshRenderer*>& renderers) {
    // Faces are binned by their normal's direction and their plane's offset, so only faces in
    // one bin (or the next one over) are compared.
    using Key = std::tuple<int, int, int, long long>;
    std::map<Key, std::vector<Face>> bins;
    auto keyOf = [](const Vec3& n, float offset, long long shift) {
        return Key{int(std::lround(n.x * 100.0f)), int(std::lround(n.y * 100.0f)), int(std::lround(n.z * 100.0f)),
                   (long long)(std::floor(offset / (kPlaneTolerance * 2.0f))) + shift};
    };
    for (size_t i = 0; i < renderers.size(); ++i) {
        const MeshRenderer& r = *renderers[i];
        std::vector<LocalFace> local;
        if (r.mesh == PrimitiveMesh::Box) local.assign(std::begin(kBoxFaces), std::end(kBoxFaces));
        else if (r.mesh == PrimitiveMesh::Plane) local.push_back(kPlaneFace);
        else if (r.mesh == PrimitiveMesh::Quad) local.push_back(kQuadFace);
        else continue;
        const Mat4 m = r.GetGameObject().GetTransform().LocalToWorldMatrix();
        for (const LocalFace& lf : local) {
            Face f;
            f.owner = i;
            const Vec3 c = Vec3(m * Vec4(lf.centre, 1.0f));
            const Vec3 u = Vec3(m * Vec4(lf.u, 0.0f)), v = Vec3(m * Vec4(lf.v, 0.0f));
            Vec3 n = glm::cross(u, v);
            const float len = glm::length(n);
            if (len < 1e-8f) continue;  // a face squashed to a line shows nothing
            n /= len;
            // Faces turned to the ground are seen by no camera above it (the feet of a post and
            // the post itself end on the ground together).
            if (n.y < -0.99f && r.mesh == PrimitiveMesh::Box) continue;
            f.corners[0] = c - u - v;
            f.corners[1] = c + u - v;
            f.corners[2] = c + u + v;
            f.corners[3] = c - u + v;
            f.normal = n;
            f.offset = glm::dot(n, c);
            bins[keyOf(n, f.offset, 0)].push_back(f);
            // Planes and quads are drawn from both sides, so they fight faces turned either way.
            if (r.mesh != PrimitiveMesh::Box) {
                f.normal = -n;
                f.offset = -f.offset;
                bins[keyOf(f.normal, f.offset, 0)].push_back(f);
            }
        }
    }
    std::set<std::pair<size_t, size_t>> found;
    for (const auto& [key, faces] : bins) {
        for (long long shift : {0LL, 1LL}) {
            const auto other = bins.find(Key{std::get<0>(key), std::get<1>(key), std::get<2>(key), std::get<3>(key) + shift});
            if (other == bins.end()) continue;
            for (size_t x = 0; x < faces.size(); ++x) {
                for (size_t y = shift ? 0 : x + 1; y < other->second.size(); ++y) {
                    const Face& a = faces[x];
                    const Face& b = other->second[y];
                    if (a.owner == b.owner || glm::dot(a.normal, b.normal) < 0.9999f) continue;
                    if (!LookApart(*renderers[a.owner], *renderers[b.owner])) continue;
                    if (std::abs(a.offset - b.offset) > kPlaneTolerance) continue;
                    const auto pair = std::minmax(a.owner, b.owner);
                    if (found.count(pair) || !Overlap(a, b)) continue;
                    found.insert(pair);
                }
            }
        }
    }
    std::vector<std::pair<const MeshRenderer*, const MeshRenderer*>> out;
    for (const auto& [a, b] : found) out.emplace_back(renderers[a], renderers[b]);
    return out;
}

}  // namespace gb
