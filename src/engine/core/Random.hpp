#pragma once

#include <cstdint>

namespace gb {

/// The game's one seeded random source. It starts from a fixed seed, and the class-wide reset
/// puts it back there, so a scene played twice (or a test run twice) draws the same numbers.
class Random {
public:
    /// The seed the source starts from.
    static constexpr uint32_t kDefaultSeed = 0x9E3779B9u;

    /// Restarts the sequence from `seed`.
    static void InitState(uint32_t seed);
    /// Where the sequence stands, and a return there: a recording restarts a run's draws exactly.
    static uint64_t State();
    static void SetState(uint64_t state);
    /// A float in [0, 1).
    static float Value();
    /// A float drawn uniformly from [min, max]; `min` when the range is empty or reversed.
    static float Range(float min, float max);
};

}  // namespace gb
