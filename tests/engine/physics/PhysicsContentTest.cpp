/*
 * Checks that physics objects described in scene JSON come out as working bodies, and that the
 * convex hulls of the primitive meshes have the right size. The scene test writes a file to a
 * temporary content folder, loads it, inspects the parsed fields and collider counts, then runs
 * frames to see that the joint holds and the crate lands. It then copies the landed crate and
 * drops the copy, to show that a clone is simulated by itself.
 */
#include "PhysicsFixture.hpp"
#include "engine/physics/HingeJoint.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "support/TempContent.hpp"

namespace gb::test {
namespace {

class PhysicsContentTest : public PhysicsTest {
protected:
    // Lives as long as the fixture, so the Engine, a local of the test body, is destroyed before
    // the folder it loads from.
    TempContent content;
};

TEST_F(PhysicsContentTest, SceneFileBuildsBodiesCollidersAndJointsAndCopiesKeepThem) {
    // Hook is joined to Bar by its scene path. The anchor (0, 1, 0) on Bar at y = 9 lands at y =
    // 10, Hook's centre. Bar has no collider of its own; its solid shape comes from the scaled
    // child, which must still count as part of the body.
    content.Write("scenes/Site.json", R"({"objects": [
        {"name": "Ground", "position": [0, -0.5, 0],
         "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
        {"name": "Hook", "position": [0, 10, 0],
         "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "SphereCollider", "radius": 0.2}]},
        {"name": "Bar", "position": [0, 9, 0],
         "components": [{"type": "Rigidbody", "mass": 40, "constraints": ["FreezePositionZ", "FreezeRotationY"]},
                        {"type": "HingeJoint", "connectedBody": "/Hook", "anchor": [0, 1, 0], "axis": [0, 0, 1]}],
         "children": [{"name": "Mesh", "components": [{"type": "MeshCollider", "mesh": "Cylinder"}],
                       "scale": [0.2, 2, 0.2]}]},
        {"name": "Crate", "position": [5, 3, 0],
         "components": [{"type": "Rigidbody"}],
         "children": [{"name": "A", "position": [-0.5, 0, 0], "components": [{"type": "BoxCollider"}]},
                      {"name": "B", "position": [0.5, 0, 0], "components": [{"type": "CapsuleCollider", "direction": 0, "radius": 0.3, "height": 1}]},
                      {"name": "Zone", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [3, 3, 3]}]}]}
    ]})");
    Engine engine({content.Root()});
    ASSERT_FALSE(engine.LoadSceneNow("Site"));
    auto* bar = engine.Find("/Bar")->GetComponent<Rigidbody>();
    EXPECT_EQ(bar->mass, 40.0f);
    EXPECT_EQ(bar->constraints, RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationY);
    EXPECT_EQ(bar->SolidColliders().size(), 1u);
    auto* crate = engine.Find("/Crate")->GetComponent<Rigidbody>();
    EXPECT_EQ(crate->SolidColliders().size(), 2u);  // the trigger rides along but is no part of it

    // 2 s, enough for the crate's 2.5 m fall. The ground's top is at y = 0 and box A reaches 0.5
    // below the crate's origin, so it rests near y = 0.5.
    engine.RunFrames(100, 0.02f);
    EXPECT_NEAR(engine.Find("/Bar")->GetTransform().Position().y, 9.0f, 0.05f);  // hangs
    EXPECT_NEAR(engine.Find("/Crate")->GetTransform().Position().y, 0.5f, 0.05f);  // landed

    // A copy of the crate is a body of its own with its own compound.
    GameObject* copy = engine.Instantiate(*engine.Find("/Crate"), Vec3(-5, 3, 0), Quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    auto* copyBody = copy->GetComponent<Rigidbody>();
    ASSERT_NE(copyBody, nullptr);
    EXPECT_EQ(copyBody->SolidColliders().size(), 2u);
    engine.RunFrames(100, 0.02f);
    EXPECT_NEAR(copy->GetTransform().Position().y, 0.5f, 0.05f);
    // Box A reaches 0.5 below the origin but the capsule on the other side just 0.3, hence the
    // wide tolerance along x.
    EXPECT_NEAR(copy->GetTransform().Position().x, -5.0f, 0.2f);  // it tips onto the capsule a little
}

TEST_F(PhysicsContentTest, PrimitiveHullsFitTheirUnitCube) {
    // Walks the enum's name table, so a primitive added there is tested as well and has to meet
    // one of the size rules below.
    for (const auto& [name, kind] : EnumNames<PrimitiveMesh>::kValues) {
        SCOPED_TRACE(name);
        const auto points = MeshCollider::HullPoints(kind);
        ASSERT_GE(points.size(), 4u);
        // Starts inside out, so the first point sets both corners.
        Vec3 lo(1e9f), hi(-1e9f);
        for (const Vec3& p : points) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        // Plane and Quad are flat: one axis must have exactly zero extent, so they can't share the
        // checks for solid shapes.
        if (kind == PrimitiveMesh::Plane) {
            EXPECT_EQ(hi - lo, Vec3(10, 0, 10));
        } else if (kind == PrimitiveMesh::Quad) {
            EXPECT_EQ(hi - lo, Vec3(1, 1, 0));
        } else {
            EXPECT_NEAR(lo.y, -0.5f, 1e-5f);
            EXPECT_NEAR(hi.y, 0.5f, 1e-5f);
            // All the solid shapes are 1 high, but the capsule is half as wide as the others.
            EXPECT_NEAR(hi.x - lo.x, kind == PrimitiveMesh::Capsule ? 0.5f : 1.0f, 1e-5f);
        }
    }
}

}  // namespace
}  // namespace gb::test
