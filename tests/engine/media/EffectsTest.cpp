/*
 * Steps particles, a trail and a camera shake through hand-run frames and checks their counts and
 * values against simple arithmetic. Each test puts one kind of effect on a fresh Engine, drives it
 * with a fixed time step and reads its state back between frames, without drawing anything.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/media/CameraShake.hpp"
#include "engine/media/ParticleSystem.hpp"
#include "engine/media/TrailRenderer.hpp"

namespace gb {
namespace {

TEST(Effects, ParticlesBurstLiveTheirLifetimeAndRepeatWithTheSameSeed) {
    Engine engine;
    auto make = [&](const char* name) {
        auto* ps = engine.CreateObject(name).AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->looping = false;
        ps->duration = 0.5f;
        ps->emissionRate = 20.0f;
        ps->burstCount = 5;
        ps->startLifetime = 1.0f;
        return ps;
    };
    ParticleSystem* a = make("A");
    ParticleSystem* b = make("B");
    a->Play();
    b->Play();
    // The burst is out as soon as Play returns, before the first frame.
    EXPECT_EQ(a->Particles().size(), 5u);
    constexpr float kStep = 1.0f / 32.0f;  // exact in binary, so the rate sums to whole particles
    engine.RunFrames(16, kStep);  // 0.5 s: the burst plus 10 from the rate, then emission ends
    EXPECT_EQ(a->Particles().size(), 15u);
    EXPECT_FALSE(a->IsEmitting());
    // Emission and playing end at different times: the system plays on while particles are still
    // alive.
    EXPECT_TRUE(a->IsPlaying());
    // Neither system is given a seed here, yet their particles must match exactly.
    EXPECT_EQ(a->Particles()[7].position, b->Particles()[7].position);
    // 1.25 s more. Particles born by 0.5 s live 1 s, so the last is gone by 1.5 s, inside the 1.75
    // s total.
    engine.RunFrames(40, kStep);
    EXPECT_FALSE(a->IsPlaying());
}

TEST(Effects, TrailRecordsMovementAndForgetsOldPoints) {
    Engine engine;
    GameObject& o = engine.CreateObject("Hook");
    auto* trail = o.AddComponent<TrailRenderer>();
    trail->time = 0.1f;
    for (int i = 0; i < 3; ++i) {
        o.GetTransform().SetPosition({float(i), 0, 0});
        engine.Frame(0.02f);
    }
    EXPECT_EQ(trail->Points().size(), 3u);
    engine.Frame(0.02f);  // not moved: no new point
    EXPECT_EQ(trail->Points().size(), 3u);
    // The oldest point was about 0.06 s old, under the 0.1 s limit; another 0.2 s outlasts them
    // all.
    engine.RunFrames(10, 0.02f);
    EXPECT_TRUE(trail->Points().empty());
}

TEST(Effects, ShakeStressIsCappedAndDecaysOnScaledTime) {
    Engine engine;
    auto* shake = engine.CreateObject("Cam").AddComponent<CameraShake>();
    // Adds up to 1.5, which is held at 1.
    for (int i = 0; i < 10; ++i) shake->AddStress(0.15f);
    EXPECT_EQ(shake->Stress(), 1.0f);
    // Stress falls by 1 per second, so 0.1 s takes it from 1 to 0.9.
    engine.Frame(0.1f);
    EXPECT_NEAR(shake->Stress(), 0.9f, 1e-6f);
    EXPECT_NE(shake->PositionOffset(), Vec3(0.0f));
    Time::SetTimeScale(0.0f);
    engine.RunFrames(10, 0.1f);
    EXPECT_NEAR(shake->Stress(), 0.9f, 1e-6f);
    Time::SetTimeScale(1.0f);
    engine.RunFrames(20, 0.1f);
    // 2 s is more than 0.9 needs; the exact zero shows that the decay stops there and does not go
    // negative.
    EXPECT_EQ(shake->Stress(), 0.0f);
    EXPECT_EQ(shake->PositionOffset(), Vec3(0.0f));
}

}  // namespace
}  // namespace gb
