#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace gb {

/// A simple CPU particle effect (dust, sand, sparks, smoke). Particles are emitted from the
/// object's position into a cone around its forward, live in world space, fall with gravity and
/// are drawn by the renderer as camera-facing squares. Simulated in Update on scaled time.
class ParticleSystem final : public Behaviour {
public:
    /// One live particle.
    struct Particle {
        Vec3 position{0.0f};  ///< world
        Vec3 velocity{0.0f};  ///< world units per second
        float age = 0.0f;     ///< seconds
        float lifetime = 1.0f;
        float size = 1.0f;    ///< world units
        Color color = Color::White();
    };

    bool playOnAwake = true;
    bool looping = true;
    float duration = 5.0f;       ///< seconds of one emission cycle
    float emissionRate = 10.0f;  ///< particles per second while emitting
    int burstCount = 0;          ///< particles emitted at once at the start of each cycle
    float startLifetime = 2.0f;  ///< seconds
    float startSize = 0.5f;      ///< world units
    float endSize = -1.0f;       ///< size at the end of a particle's life; negative keeps startSize
    float startSpeed = 3.0f;     ///< world units per second
    Color startColor = Color::White();
    bool fadeOut = true;         ///< alpha falls to 0 over a particle's life
    float gravity = 0.0f;        ///< multiplier of 9.81 world units per second squared, downward
    float spreadAngle = 25.0f;   ///< half-angle of the emission cone, degrees
    int maxParticles = 500;       ///< at most kMaxParticles
    /// The most particles one system holds, and the largest burst and rate a file may ask for.
    static constexpr int kMaxParticles = 10000;
    int seed = 1;                ///< the random sequence; equal seeds give equal effects

    /// Starts emitting from the beginning of a cycle.
    void Play();
    /// Stops emitting; live particles run out their lives.
    void Stop();
    /// Stops emitting and removes the live particles at once.
    void StopAndClear();
    void Clear() { particles.clear(); }
    /// Emits `count` particles now.
    void Emit(int count);
    /// Emitting, or particles are still alive.
    bool IsPlaying() const { return emitting || !particles.empty(); }
    bool IsEmitting() const { return emitting; }
    const std::vector<Particle>& Particles() const { return particles; }
    /// Advances the effect by `seconds` (Update does this with the frame step).
    void Simulate(float seconds);

    void OnEnable() override;
    void Update() override;

private:
    float NextRandom();  // 0..1

    std::vector<Particle> particles;
    bool emitting = false;
    float cycleTime = 0.0f;    // seconds into the current cycle
    float emitCarry = 0.0f;    // fraction of a particle owed by the rate
    uint32_t rng = 0;
    bool seeded = false;
};

}  // namespace gb
