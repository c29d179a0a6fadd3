#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/media/ParticleSystem.hpp"
#include "game/machines/TiltEmitter.hpp"

namespace gb {

// A bed's sand stream: nothing while the bed lies flat, a stream once it is tipped past the
// angle, none when the load is gone, and it stops when the bed comes down.
TEST(TiltEmitterTest, PoursOnlyWhileTippedAndLoaded) {
    Engine engine;
    GameObject& load = engine.CreateObject("Sand");
    GameObject& stream = engine.CreateObject("Stream");
    auto* ps = stream.AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    auto* tilt = stream.AddComponent<TiltEmitter>();
    tilt->minTilt = 25.0f;
    tilt->load = &load;
    engine.RunFrames(5, 1.0f / 60.0f);
    EXPECT_FALSE(ps->IsEmitting());

    stream.GetTransform().SetRotation(math::FromEuler({40.0f, 0.0f, 0.0f}));
    engine.RunFrames(10, 1.0f / 60.0f);
    EXPECT_TRUE(ps->IsEmitting());
    EXPECT_FALSE(ps->Particles().empty());

    load.SetActive(false);
    engine.RunFrames(2, 1.0f / 60.0f);
    EXPECT_FALSE(ps->IsEmitting());

    load.SetActive(true);
    stream.GetTransform().SetRotation(math::FromEuler({10.0f, 0.0f, 0.0f}));
    engine.RunFrames(2, 1.0f / 60.0f);
    EXPECT_FALSE(ps->IsEmitting());
}

}  // namespace gb
