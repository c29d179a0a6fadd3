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

// A bucket that empties: after pouring for emptySeconds its load is hidden and the pour stops,
// until something fills it again.
TEST(TiltEmitterTest, PouringEmptiesTheLoadAfterItsSeconds) {
    Engine engine;
    GameObject& load = engine.CreateObject("Soil");
    GameObject& spill = engine.CreateObject("Spill");
    auto* ps = spill.AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    auto* tilt = spill.AddComponent<TiltEmitter>();
    tilt->minTilt = 50.0f;
    tilt->load = &load;
    tilt->emptySeconds = 1.0f;
    spill.GetTransform().SetRotation(math::FromEuler({70.0f, 0.0f, 0.0f}));
    engine.RunFrames(30, 1.0f / 60.0f);
    EXPECT_TRUE(ps->IsEmitting());
    EXPECT_TRUE(load.IsActiveSelf());
    engine.RunFrames(40, 1.0f / 60.0f);
    EXPECT_FALSE(load.IsActiveSelf()) << "a second of pouring empties it";
    EXPECT_FALSE(ps->IsEmitting());

    load.SetActive(true);  // dug again
    engine.RunFrames(2, 1.0f / 60.0f);
    EXPECT_TRUE(ps->IsEmitting());
}

}  // namespace gb
