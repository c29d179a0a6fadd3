/*
 * Generates the vertices and indices of the built-in shapes from a few shared parts: quads, discs,
 * cylinder or cone sides and spheres. Build picks the parts for a shape and finally runs
 * FixWinding over the result. The helpers therefore need correct outward normals but may list a
 * triangle's corners in either direction. Each part appends to the same MeshData and offsets its
 * indices by the vertices already there.
 */
#include "render/PrimitiveMeshBuilder.hpp"

#include <cmath>
#include <utility>

namespace gb {
namespace {

constexpr float kPi = 3.14159265358979f;

// A flat four-cornered face: corners in order around the face.
void AddQuad(MeshData& m, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& n) {
    // Every face gets its own four vertices, so its normal stays flat and edges stay sharp; the
    // box has 24 vertices for 12 triangles.
    const uint32_t i0 = m.Add(a, n, {0, 0});
    const uint32_t i1 = m.Add(b, n, {1, 0});
    const uint32_t i2 = m.Add(c, n, {1, 1});
    const uint32_t i3 = m.Add(d, n, {0, 1});
    m.Triangle(i0, i1, i2);
    m.Triangle(i0, i2, i3);
}

MeshData Box() {
    MeshData m;
    const float h = 0.5f;
    AddQuad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
    AddQuad(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
    AddQuad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
    AddQuad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
    AddQuad(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
    AddQuad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
    return m;
}

// A flat disc at height y facing up (+1) or down (-1).
void AddDisc(MeshData& m, float y, float radius, float facing, int segments) {
    const Vec3 n{0, facing, 0};
    const uint32_t centre = m.Add({0, y, 0}, n, {0.5f, 0.5f});
    const uint32_t first = static_cast<uint32_t>(m.vertices.size());
    // The loop runs one step past the last segment, so the rim's first point is repeated at its
    // end and the triangles need no wrap-around. With 24 segments that is 25 rim vertices and 24
    // triangles.
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * kPi * float(i) / float(segments);
        m.Add({radius * std::cos(a), y, radius * std::sin(a)}, n, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int i = 0; i < segments; ++i) m.Triangle(centre, first + i, first + i + 1);
}

// The side of a cylinder or cone: radius r0 at y0 up to r1 at y1.
void AddSide(MeshData& m, float y0, float r0, float y1, float r1, int segments) {
    // Zero for a cylinder. The unit cone has (0.5 - 0) / 1 = 0.5, so at angle 0 the normal is (1,
    // 0.5, 0) normalised, about (0.894, 0.447, 0). y0 and y1 must differ.
    const float slope = (r0 - r1) / (y1 - y0);  // normal tilt
    const uint32_t first = static_cast<uint32_t>(m.vertices.size());
    // The last column repeats the first position with u = 1 instead of 0, so the texture does not
    // run backwards across the seam.
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * kPi * float(i) / float(segments);
        const float c = std::cos(a), s = std::sin(a);
        const Vec3 n = glm::normalize(Vec3(c, slope, s));
        const float u = float(i) / float(segments);
        m.Add({r0 * c, y0, r0 * s}, n, {u, 0});
        m.Add({r1 * c, y1, r1 * s}, n, {u, 1});
    }
    for (int i = 0; i < segments; ++i) {
        // Vertices alternate bottom, top: a and a + 1 are one column, a + 2 and a + 3 the next. At
        // a cone's tip the first triangle has no area.
        const uint32_t a = first + 2 * i;
        m.Triangle(a, a + 1, a + 3);
        m.Triangle(a, a + 3, a + 2);
    }
}

// A sphere of `radius` split at the equator, each half moved by `halfGap` along y (capsules).
void AddSphere(MeshData& m, float radius, float halfGap, int rings, int segments) {
    const uint32_t first = static_cast<uint32_t>(m.vertices.size());
    // A capsule has one extra row, 14 instead of 13 for 12 rings. The extra row is added only
    // where r * 2 equals rings, so a capsule needs an even ring count.
    const int rows = rings + 1 + (halfGap > 0.0f ? 1 : 0);
    for (int r = 0; r <= rings; ++r) {
        const float phi = kPi * float(r) / float(rings);  // 0 at the top pole
        const float y = std::cos(phi), ring = std::sin(phi);
        auto addRing = [&](float s) {
            for (int i = 0; i <= segments; ++i) {
                const float a = 2.0f * kPi * float(i) / float(segments);
                const Vec3 n{ring * std::cos(a), y, ring * std::sin(a)};
                m.Add(n * radius + Vec3(0, s, 0), n, {float(i) / float(segments), 1.0f - float(r) / float(rings)});
            }
        };
        if (halfGap > 0.0f && r * 2 == rings) {
            // The equator ring is doubled for a capsule: once per half, the cylinder between them.
            addRing(halfGap);
            addRing(-halfGap);
        } else {
            addRing(r * 2 < rings ? halfGap : -halfGap);
        }
    }
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    // Joins each row to the one below it. In a capsule the two equator rows are neighbours, so
    // this loop also makes the straight middle part.
    for (int r = 0; r + 1 < rows; ++r) {
        for (int i = 0; i < segments; ++i) {
            const uint32_t a = first + r * stride + i;
            const uint32_t b = a + stride;
            m.Triangle(a, b, b + 1);
            m.Triangle(a, b + 1, a + 1);
        }
    }
}

MeshData Wedge() {
    MeshData m;
    const float h = 0.5f;
    // Bottom, back (-z) and the slope from the back's top edge down to the front's bottom edge.
    AddQuad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
    AddQuad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
    // The slope runs along (0, -1, 1), which is perpendicular to this normal.
    AddQuad(m, {-h, h, -h}, {-h, -h, h}, {h, -h, h}, {h, h, -h}, glm::normalize(Vec3(0, 1, 1)));
    const Vec3 l{-1, 0, 0}, r{1, 0, 0};
    // C++ leaves the order of these Add calls open, so the vertices may be stored in any order;
    // each returned index still belongs to its own corner.
    m.Triangle(m.Add({-h, -h, -h}, l, {0, 0}), m.Add({-h, -h, h}, l, {1, 0}), m.Add({-h, h, -h}, l, {0, 1}));
    m.Triangle(m.Add({h, -h, -h}, r, {0, 0}), m.Add({h, h, -h}, r, {0, 1}), m.Add({h, -h, h}, r, {1, 0}));
    return m;
}

}  // namespace

MeshData PrimitiveMeshBuilder::Build(PrimitiveMesh mesh) {
    MeshData m;
    const int seg = kRoundSegments;
    switch (mesh) {
        case PrimitiveMesh::Box: m = Box(); break;
        case PrimitiveMesh::Cylinder:
            // The side and the discs do not share rim vertices, as their normals differ there.
            AddSide(m, -0.5f, 0.5f, 0.5f, 0.5f, seg);
            AddDisc(m, 0.5f, 0.5f, 1.0f, seg);
            AddDisc(m, -0.5f, 0.5f, -1.0f, seg);
            break;
        case PrimitiveMesh::Sphere: AddSphere(m, 0.5f, 0.0f, kSphereRings, seg); break;
        // The halves move by 0.5 - 0.25 = 0.25, which puts the poles at 0.25 + 0.25 = 0.5 and
        // makes the capsule 1 tall.
        case PrimitiveMesh::Capsule: AddSphere(m, kCapsuleRadius, 0.5f - kCapsuleRadius, kSphereRings, seg); break;
        case PrimitiveMesh::Cone:
            AddSide(m, -0.5f, 0.5f, 0.5f, 0.0f, seg);
            AddDisc(m, -0.5f, 0.5f, -1.0f, seg);
            break;
        case PrimitiveMesh::Wedge: m = Wedge(); break;
        case PrimitiveMesh::Plane: AddQuad(m, {-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, 1, 0}); break;
        case PrimitiveMesh::Quad: AddQuad(m, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0, 0, -1}); break;
    }
    // Needed for every shape: AddDisc, for one, lists its corners the same way whether it faces up
    // or down.
    FixWinding(m);
    return m;
}

// Compares each triangle's geometric normal with the sum of its vertex normals and swaps two
// indices when they oppose. For the plane's first triangle the cross product is (0, -100, 0) and
// the sum (0, 3, 0); the dot product of -300 triggers the swap. Triangles without area give 0 and
// stay as they are, and an incomplete last triple is ignored.
void PrimitiveMeshBuilder::FixWinding(MeshData& data) {
    for (size_t t = 0; t + 2 < data.indices.size(); t += 3) {
        const MeshVertex& a = data.vertices[data.indices[t]];
        const MeshVertex& b = data.vertices[data.indices[t + 1]];
        const MeshVertex& c = data.vertices[data.indices[t + 2]];
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0.0f) std::swap(data.indices[t + 1], data.indices[t + 2]);
    }
}

}  // namespace gb
