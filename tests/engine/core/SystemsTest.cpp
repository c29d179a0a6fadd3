#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"

namespace gb {
namespace {

/// Adds further systems from inside its own step, as a trigger event that starts the first
/// tween of a level does.
struct GrowingSystem final : EngineSystem {
    Engine* engine = nullptr;
    int* steps = nullptr;
    bool grows = true;
    void PhysicsStep(float) override {
        ++*steps;
        if (!grows) return;
        grows = false;
        for (int i = 0; i < 64; ++i) {
            auto added = std::make_unique<GrowingSystem>();
            added->steps = steps;
            added->grows = false;
            engine->AddSystem(std::move(added));
        }
    }
};

TEST(EngineSystems, ASystemAddedDuringAPhysicsStepIsSteppedWithoutDisturbingTheOthers) {
    StaticState::ResetAll();
    Engine engine;
    int steps = 0;
    auto first = std::make_unique<GrowingSystem>();
    first->engine = &engine;
    first->steps = &steps;
    engine.AddSystem(std::move(first));
    engine.Frame(0.02f);
    EXPECT_GE(steps, 1 + 64);
    steps = 0;
    engine.Frame(0.02f);
    EXPECT_GE(steps, 65);
}

}  // namespace
}  // namespace gb
