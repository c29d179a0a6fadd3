#include "engine/core/Random.hpp"

#include "engine/core/StaticState.hpp"

namespace gb {

namespace {
uint64_t gState = Random::kDefaultSeed;

// splitmix64: small, fast and good enough for gameplay draws.
uint64_t Next() {
    uint64_t z = (gState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

GB_STATIC_RESET([] { Random::InitState(Random::kDefaultSeed); });

void Random::InitState(uint32_t seed) { gState = seed; }

uint64_t Random::State() { return gState; }

void Random::SetState(uint64_t state) { gState = state; }

float Random::Value() {
    // 24 bits fill a float mantissa exactly, so the result stays below 1.
    return static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24);
}

float Random::Range(float min, float max) {
    if (!(max > min)) return min;
    const float v = min + (max - min) * Value();
    return v > max ? max : v;
}

}  // namespace gb
