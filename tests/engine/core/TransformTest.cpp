#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"

namespace gb {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, EulerConventionTable) {
    struct Case {
        Vec3 euler;
        Vec3 forward;  // where +z ends up
    };
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}},    // positive yaw turns forward toward right
        {{30, 0, 0}, {0, -0.5f, 0.8660254f}},  // positive pitch turns forward toward down
        {{0, 0, 90}, {0, 0, 1}},    // roll keeps forward
        {{0, -90, 0}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        ExpectNear(math::FromEuler(c.euler) * math::kForward, c.forward);
    }
    // Roll applies before yaw: roll 90 tips up (+y) to -x, then yaw 90 turns -x to +z.
    ExpectNear(math::FromEuler({0, 90, 90}) * math::kUp, {0, 0, 1});
}

TEST(Transform, EulerReadsBackInZeroTo360) {
    const Vec3 inputs[] = {{10, 20, 30}, {-10, -20, -30}, {80, 350, 5}, {0, 720 + 45, 0}};
    for (const Vec3& in : inputs) {
        const Vec3 out = math::ToEuler(math::FromEuler(in));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(out[i], 0.0f);
            EXPECT_LT(out[i], 360.0f);
        }
        // Same rotation either way.
        const Quat a = math::FromEuler(in), b = math::FromEuler(out);
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
    }
    ExpectNear(math::ToEuler(math::FromEuler({-10, -20, -30})), {350, 340, 330}, 1e-3f);
}

TEST(Transform, ReparentingKeepsWorldPoseOrLocalPose) {
    Engine engine;
    GameObject& a = engine.CreateObject("A");
    a.GetTransform().SetPosition({10, 0, 0});
    a.GetTransform().SetEulerAngles({0, 90, 0});
    a.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& b = engine.CreateObject("B");
    b.GetTransform().SetPosition({10, 0, 5});

    b.GetTransform().SetParent(&a.GetTransform(), true);
    ExpectNear(b.GetTransform().Position(), {10, 0, 5});
    ExpectNear(b.GetTransform().LossyScale(), {1, 1, 1});
    ExpectNear(b.GetTransform().LocalPosition(), {-2.5f, 0, 0});  // +z of the world is -x of A, halved

    b.GetTransform().SetParent(nullptr, false);
    ExpectNear(b.GetTransform().Position(), {-2.5f, 0, 0});

    // Children keep their order; a path walks them.
    GameObject& c1 = engine.CreateObject("C1", &a.GetTransform());
    GameObject& c2 = engine.CreateObject("C2", &a.GetTransform());
    EXPECT_EQ(a.GetTransform().GetChild(0), &c1.GetTransform());
    EXPECT_EQ(a.GetTransform().GetChild(1), &c2.GetTransform());
    c2.GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(a.GetTransform().GetChild(0), &c2.GetTransform());
    EXPECT_EQ(engine.Find("/A/C1"), &c1);
    EXPECT_EQ(c1.Path(), "/A/C1");
    // No cycles.
    a.GetTransform().SetParent(&c1.GetTransform());
    EXPECT_EQ(a.GetTransform().Parent(), nullptr);
}

TEST(Transform, WorldPoseFollowsEveryWriteAboveIt) {
    // Kept world poses must notice writes of any ancestor and moves to another parent.
    Engine engine;
    GameObject& top = engine.CreateObject("Top");
    GameObject& mid = engine.CreateObject("Mid", &top.GetTransform());
    GameObject& leaf = engine.CreateObject("Leaf", &mid.GetTransform());
    GameObject& other = engine.CreateObject("Other");
    other.GetTransform().SetPosition({0, 5, 0});
    Transform& t = leaf.GetTransform();
    t.SetLocalPosition({1, 0, 0});
    mid.GetTransform().SetLocalPosition({0, 0, 1});
    ExpectNear(t.Position(), {1, 0, 1});

    top.GetTransform().SetPosition({10, 0, 0});
    ExpectNear(t.Position(), {11, 0, 1});
    top.GetTransform().SetEulerAngles({0, 90, 0});  // +x turns to -z
    ExpectNear(t.Position(), {11, 0, -1});
    ExpectNear(t.Forward(), {1, 0, 0});
    top.GetTransform().SetLocalScale({2, 2, 2});
    ExpectNear(t.Position(), {12, 0, -2});
    ExpectNear(t.InverseTransformPoint({12, 0, -2}), {0, 0, 0});
    mid.GetTransform().SetParent(&other.GetTransform(), false);
    ExpectNear(t.Position(), {1, 5, 1});
    t.SetPosition({0, 0, 0});  // through the new parent's inverse
    ExpectNear(t.LocalPosition(), {0, -5, -1});
}

// Each reader compares ChainStamp() with its own Observe() stamp: through writes above and below
// parts marked since some look, and a move under another parent, every reader must learn exactly
// whether the transform or one above it was written since it looked.
TEST(Transform, ChainStampTellsEveryReaderWhetherItsChainWasWrittenSinceItLooked) {
    Engine engine;
    GameObject& top = engine.CreateObject("Top");
    GameObject& mid = engine.CreateObject("Mid", &top.GetTransform());
    GameObject& leaf = engine.CreateObject("Leaf", &mid.GetTransform());
    GameObject& deep = engine.CreateObject("Deep", &mid.GetTransform());
    GameObject& tip = engine.CreateObject("Tip", &deep.GetTransform());
    GameObject& side = engine.CreateObject("Side", &top.GetTransform());
    const std::vector<Transform*> all = {&top.GetTransform(), &mid.GetTransform(), &leaf.GetTransform(),
                                         &deep.GetTransform(), &tip.GetTransform(), &side.GetTransform()};
    struct Look {
        uint64_t stamp;
        std::set<const Transform*> written;  // since this look, by the model
    };
    std::vector<Look> looks;
    const auto look = [&] { looks.push_back({Transform::Observe(), {}}); };
    const auto mark = [&](const Transform& t) {
        for (Look& l : looks) {
            for (const Transform* x : all) {
                if (x == &t || x->IsChildOf(t)) l.written.insert(x);
            }
        }
    };
    const auto write = [&](GameObject& o) {
        o.GetTransform().SetLocalPosition(o.GetTransform().LocalPosition() + Vec3(1, 0, 0));
        mark(o.GetTransform());
    };
    const auto check = [&](const char* step) {
        SCOPED_TRACE(step);
        for (size_t i = 0; i < looks.size(); ++i) {
            for (const Transform* x : all) {
                EXPECT_EQ(x->ChainStamp() > looks[i].stamp, looks[i].written.count(x) == 1)
                    << x->GetGameObject().name << " against look " << i;
            }
        }
    };

    look();
    check("nothing written");
    write(top);
    write(deep);  // inside a subtree marked since the last look
    check("the whole tree written");
    look();
    write(tip);
    write(mid);  // its subtree holds a part marked since this look under one that is not
    check("a leaf, then a part above it");
    look();
    write(deep);
    write(top);
    check("a part, then the root above it");
    look();
    write(leaf);
    side.GetTransform().SetParent(&deep.GetTransform());
    mark(side.GetTransform());
    check("a leaf written and a part moved under another");
    look();
    check("after the last look");
}

}  // namespace
}  // namespace gb
