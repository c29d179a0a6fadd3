/*
 * Emits particles into a cone and advances them on the CPU. Update passes the frame step to
 * Simulate, which ages and moves live particles, removes dead ones, then emits new ones by rate
 * and cycle. All emission goes through Emit, which enforces maxParticles.
 */
#include "engine/media/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace gb {

float ParticleSystem::NextRandom() {
    if (!seeded) {
        // Seeding waits for the first draw, so a seed set before then counts and a later change
        // does not. For seed 0 the added 1 keeps the state off zero, where xorshift would stay
        // forever.
        rng = static_cast<uint32_t>(seed) * 2654435761u + 1u;
        seeded = true;
    }
    // xorshift32: cheap, and the same seed gives the same effect on every run.
    rng ^= rng << 13;
    rng ^= rng >> 17;
    rng ^= rng << 5;
    // The top 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
    return static_cast<float>(rng >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Play() {
    emitting = true;
    cycleTime = 0.0f;
    emitCarry = 0.0f;
    if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Stop() { emitting = false; }

void ParticleSystem::StopAndClear() {
    emitting = false;
    particles.clear();
}

void ParticleSystem::Emit(int count) {
    const Transform& t = GetTransform();
    const Vec3 origin = t.Position();
    const Quat rotation = t.Rotation();
    const float spread = glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f));
    for (int i = 0; i < count && static_cast<int>(particles.size()) < maxParticles; ++i) {
        // A direction inside the cone around forward, uniform over the cap's area.
        const float cosA = 1.0f - NextRandom() * (1.0f - std::cos(spread));
        // The max guards the square root against a slightly negative value from rounding.
        const float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
        const float phi = NextRandom() * 6.2831853f;
        const Vec3 dir = rotation * Vec3(sinA * std::cos(phi), sinA * std::sin(phi), cosA);
        Particle p;
        p.position = origin;
        p.velocity = dir * startSpeed;
        // The floor keeps the age / lifetime division in Simulate from dividing by zero.
        p.lifetime = std::max(startLifetime, 1e-3f);
        p.size = startSize;
        p.color = startColor;
        particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    const Vec3 g(0.0f, -9.81f * gravity, 0.0f);
    for (Particle& p : particles) {
        p.age += seconds;
        // Velocity changes before position, so this step's gravity already affects the move.
        p.velocity += g * seconds;
        p.position += p.velocity * seconds;
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        p.size = endSize < 0.0f ? startSize : startSize + (endSize - startSize) * life;
        p.color.a = fadeOut ? startColor.a * (1.0f - life) : startColor.a;
    }
    // Removing the dead before emitting frees their places under maxParticles.
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!emitting) return;
    cycleTime += seconds;
    // Carries the fraction between steps: at 10 per second and 0.016 s steps, each adds 0.16, so
    // the seventh reaches 1.12, emits one and keeps 0.12.
    emitCarry += emissionRate * seconds;
    const int n = static_cast<int>(emitCarry);
    emitCarry -= static_cast<float>(n);
    Emit(n);
    // A duration of 0 never ends the cycle, so emission runs until stopped.
    if (duration > 0.0f && cycleTime >= duration) {
        if (looping) {
            // Keeps the overshoot, so 5.02 s into a 5 s cycle starts the next at 0.02.
            cycleTime = std::fmod(cycleTime, duration);
            if (burstCount > 0) Emit(burstCount);
        } else {
            emitting = false;
        }
    }
}

void ParticleSystem::OnEnable() {
    // An effect still emitting when enabled carries on instead of restarting its cycle and
    // repeating the burst.
    if (playOnAwake && !emitting) Play();
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

// The lower limit of -1 on endSize lets content ask for a constant size.
GB_REGISTER(ParticleSystem)
    .Field(GB_MEMBER(playOnAwake))
    .Field(GB_MEMBER(looping))
    .Field(GB_MEMBER(duration)).Range(0, 3600)
    .Field(GB_MEMBER(emissionRate)).Range(0, ParticleSystem::kMaxParticles)
    .Field(GB_MEMBER(burstCount)).Range(0, ParticleSystem::kMaxParticles)
    .Field(GB_MEMBER(startLifetime)).Range(0, 3600)
    .Field(GB_MEMBER(startSize)).Range(0, 1000)
    .Field(GB_MEMBER(endSize)).Range(-1, 1000)
    .Field(GB_MEMBER(startSpeed)).Range(-1000, 1000)
    .Field(GB_MEMBER(startColor))
    .Field(GB_MEMBER(fadeOut))
    .Field(GB_MEMBER(gravity)).Range(-100, 100)
    .Field(GB_MEMBER(spreadAngle)).Range(0, 180)
    .Field(GB_MEMBER(maxParticles)).Range(0, ParticleSystem::kMaxParticles)
    .Field(GB_MEMBER(seed))
    .Method(GB_MEMBER(Play))
    .Method(GB_MEMBER(Stop))
    .Method(GB_MEMBER(StopAndClear))
    .Method(GB_MEMBER(Clear));

}  // namespace gb
