/*
 * Builds primitive meshes and checks their geometry without a graphics device. The first test runs
 * a table of shapes through the same checks on size, normal length and winding. The second pins
 * down which way the quad and the wedge face, which the symmetric size checks cannot tell.
 */
#include <gtest/gtest.h>

#include "render/PrimitiveMeshBuilder.hpp"

namespace gb {
namespace {

TEST(PrimitiveMeshBuilderTest, EveryShapeFitsItsBoxAndWindsOutward) {
    struct Row {
        PrimitiveMesh mesh;
        Vec3 extent;  // half size
    };
    const Row rows[] = {
        {PrimitiveMesh::Box, {0.5f, 0.5f, 0.5f}},     {PrimitiveMesh::Cylinder, {0.5f, 0.5f, 0.5f}},
        {PrimitiveMesh::Sphere, {0.5f, 0.5f, 0.5f}},  {PrimitiveMesh::Capsule, {0.25f, 0.5f, 0.25f}},
        {PrimitiveMesh::Cone, {0.5f, 0.5f, 0.5f}},    {PrimitiveMesh::Wedge, {0.5f, 0.5f, 0.5f}},
        {PrimitiveMesh::Plane, {5.0f, 0.0f, 5.0f}},   {PrimitiveMesh::Quad, {0.5f, 0.5f, 0.0f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.mesh));
        const MeshData m = PrimitiveMeshBuilder::Build(row.mesh);
        ASSERT_GT(m.TriangleCount(), 0u);
        // Starts inside out, so the first vertex replaces both bounds.
        Vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : m.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        }
        EXPECT_NEAR(hi.x, row.extent.x, 1e-4f);
        EXPECT_NEAR(hi.y, row.extent.y, 1e-4f);
        EXPECT_NEAR(hi.z, row.extent.z, 1e-4f);
        EXPECT_NEAR(lo.x, -row.extent.x, 1e-4f);
        EXPECT_NEAR(lo.y, row.mesh == PrimitiveMesh::Plane ? 0.0f : -row.extent.y, 1e-4f);
        // Culling relies on every face winding the same way around its outward normal, and
        // lighting on the normals pointing away from the centre.
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            const MeshVertex& a = m.vertices[m.indices[t]];
            const MeshVertex& b = m.vertices[m.indices[t + 1]];
            const MeshVertex& c = m.vertices[m.indices[t + 2]];
            // Its length is twice the triangle's area and its direction follows the vertex order,
            // so swapping two indices flips it.
            const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            if (glm::length(face) < 1e-7f) continue;  // pole slivers
            EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f);
            // The plane and the quad lie in a plane through the origin, so this product is zero
            // for them and says nothing about direction. For the closed shapes a negative value
            // means the face looks back at the centre; the small allowance is for rounding.
            if (row.mesh != PrimitiveMesh::Plane && row.mesh != PrimitiveMesh::Quad) {
                const Vec3 centre = (a.position + b.position + c.position) / 3.0f;
                EXPECT_GE(glm::dot(face, centre), -1e-6f) << "face turned inward";
            }
        }
    }
}

TEST(PrimitiveMeshBuilderTest, QuadFacesMinusZAndWedgeSlopesDownTowardPlusZ) {
    for (const MeshVertex& v : PrimitiveMeshBuilder::Build(PrimitiveMesh::Quad).vertices) EXPECT_EQ(v.normal, Vec3(0, 0, -1));
    // Starts below the shape, so the check also fails if no vertex lies near the front. A highest
    // point of -0.5 there means the slope comes right down to the base.
    float topFront = -1.0f;
    for (const MeshVertex& v : PrimitiveMeshBuilder::Build(PrimitiveMesh::Wedge).vertices)
        if (v.position.z > 0.4f) topFront = std::max(topFront, v.position.y);
    EXPECT_FLOAT_EQ(topFront, -0.5f);
}

}  // namespace
}  // namespace gb
