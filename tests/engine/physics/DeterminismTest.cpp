#include <cstring>

#include "PhysicsFixture.hpp"

namespace gb::test {
namespace {

class DeterminismTest : public PhysicsTest {};

/// Counts the stays of whatever crosses its trigger.
class StayCounter : public Behaviour {
public:
    int stays = 0;
    float bar = 0.0f;
    void OnTriggerStay(Collider&) override {
        ++stays;
        bar += 0.005f;
    }
};
GB_REGISTER(StayCounter);

struct Hash {
    uint64_t value = 1469598103934665603ull;
    void Add(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
    void Add(const Vec3& v) { Add(&v, sizeof v); }
    void Add(const Quat& q) { Add(&q, sizeof q); }
};

/// A falling, toppling stack on the ground and a kinematic mover sweeping through a counting
/// trigger; returns a hash of every body's pose after every step and of the counts.
uint64_t RunScene() {
    StaticState::ResetAll();
    Engine engine;
    PhysicsTest::Box(engine, "Ground", {0, -0.5f, 0}, {30, 1, 30});
    std::vector<GameObject*> bodies;
    for (int i = 0; i < 8; ++i) {
        const float f = static_cast<float>(i);
        GameObject& crate = PhysicsTest::Box(engine, "Crate" + std::to_string(i), {0.13f * f, 0.6f + 1.05f * f, 0.07f * f},
                                             Vec3(1.0f));
        crate.GetTransform().SetEulerAngles({0, 9.0f * f, 0});
        PhysicsTest::Body(crate);
        bodies.push_back(&crate);
    }
    GameObject& zone = PhysicsTest::Box(engine, "Zone", {0, 1, 6}, {2, 2, 2}, true);
    auto* counter = zone.AddComponent<StayCounter>();
    GameObject& mover = PhysicsTest::Box(engine, "Mover", {-8, 1, 6}, Vec3(1.0f));
    PhysicsTest::Body(mover, true);
    bodies.push_back(&mover);

    Hash h;
    for (int step = 0; step < 600; ++step) {
        // Back and forth along x, 16 m in 4 s.
        const float t = static_cast<float>(step % 400) / 200.0f;
        mover.GetTransform().SetPosition({-8.0f + 16.0f * (t < 1.0f ? t : 2.0f - t), 1, 6});
        engine.Frame(0.02f);
        for (GameObject* b : bodies) {
            h.Add(b->GetTransform().Position());
            h.Add(b->GetTransform().Rotation());
        }
    }
    h.Add(&counter->stays, sizeof counter->stays);
    h.Add(&counter->bar, sizeof counter->bar);
    EXPECT_GT(counter->stays, 50);
    EXPECT_LT(bodies[7]->GetTransform().Position().y, 7.0f);  // the stack fell over
    return h.value;
}

TEST_F(DeterminismTest, SameSceneTwiceGivesTheSamePosesAndCounts) {
    const uint64_t first = RunScene();
    const uint64_t second = RunScene();
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace gb::test
