/*
 * Times one physics step at 100, 1000 and 10000 static triggers and prints how the cost grows from
 * one size to the next. Each run builds its own engine, lays the triggers on a square grid around
 * the origin and moves the same 20 bodies before each step. The ratios are printed by a summary
 * registered at static initialisation, once all sizes have run.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

#include "BenchSummary.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace gb {
namespace {

constexpr int kMovers = 20;
constexpr float kSpacing = 4.0f;  // metres between trigger centres: the density stays the same

// The object is inactive while its position, size and trigger flag are set and is switched on
// last, so the collider becomes active with its final values rather than its defaults.
GameObject& MakeBox(Engine& engine, const char* name, const Vec3& at, const Vec3& size, bool trigger) {
    GameObject& o = engine.CreateObject(name);
    o.SetActive(false);
    o.GetTransform().SetPosition(at);
    auto* box = o.AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    o.SetActive(true);
    return o;
}

/// One physics step with 20 kinematic bodies circling among `triggers` static trigger boxes
/// laid on a grid (the bodies stay in the middle, so they overlap about as many triggers
/// whatever the grid size).
void BM_PhysicsStep(benchmark::State& state) {
    const int triggers = static_cast<int>(state.range(0));
    StaticState::ResetAll();
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::Of(engine);
    // The smallest square that holds all triggers: 1000 gives a side of 32, with the last row only
    // partly filled.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(triggers))));
    // Centres the grid on the origin. A side of 10 starts at -18 and ends at 18, which still
    // surrounds the widest circle of 15 m.
    const float origin = -0.5f * kSpacing * static_cast<float>(side - 1);
    for (int i = 0; i < triggers; ++i) {
        const Vec3 at{origin + kSpacing * static_cast<float>(i % side), 0.0f, origin + kSpacing * static_cast<float>(i / side)};
        MakeBox(engine, "Trigger", at, Vec3(2.0f), true);
    }
    std::vector<Transform*> movers;
    for (int i = 0; i < kMovers; ++i) {
        GameObject& m = MakeBox(engine, "Mover", {0, 0, 0}, Vec3(1.0f), false);
        m.AddComponent<Rigidbody>()->SetKinematic(true);
        movers.push_back(&m.GetTransform());
    }
    const float dt = Time::FixedDeltaTime();
    int step = 0;
    auto moveAll = [&] {
        const float t = static_cast<float>(step++) * dt;
        for (int i = 0; i < kMovers; ++i) {
            // Steps of 0.314 radians spread the 20 bodies over about one full turn, on five
            // circles of 3 to 15 m.
            const float a = 0.7f * t + 0.314f * static_cast<float>(i);
            const float r = 3.0f + static_cast<float>(i % 5) * 3.0f;
            movers[static_cast<size_t>(i)]->SetPosition({r * std::cos(a), 0.0f, r * std::sin(a)});
        }
    };
    // Ten steps outside the timed loop keep first-step work out of the measurement. The step
    // counter runs on, so the timed loop continues the same motion.
    for (int i = 0; i < 10; ++i) {
        moveAll();
        world.PhysicsStep(dt);
    }
    for (auto _ : state) {
        moveAll();
        world.PhysicsStep(dt);
    }
    state.counters["overlaps"] = static_cast<double>(world.OverlapCount());
}
BENCHMARK(BM_PhysicsStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

[[maybe_unused]] const int kSummary = bench::AddSummary([](const bench::Results& r) {
    const auto at = [&](const char* name) {
        const auto it = r.find(name);
        return it == r.end() ? 0.0 : it->second;
    };
    const double t100 = at("BM_PhysicsStep/100"), t1000 = at("BM_PhysicsStep/1000"), t10000 = at("BM_PhysicsStep/10000");
    // A filter can leave out some sizes. They read as 0, and returning here avoids dividing by
    // them.
    if (t100 <= 0 || t1000 <= 0 || t10000 <= 0) return;
    std::printf("physics step cost ratio, 1000 / 100 triggers:   %.2fx (10x would be linear)\n", t1000 / t100);
    std::printf("physics step cost ratio, 10000 / 1000 triggers: %.2fx (10x would be linear)\n", t10000 / t1000);
});

}  // namespace
}  // namespace gb
