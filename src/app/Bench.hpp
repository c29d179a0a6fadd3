#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "app/Autoplay.hpp"

namespace gb {

/// The row of the free mode (played under its own plan) among the levels benched.
inline constexpr int kFreeModeBench = 0;

/// One level's headless run under the pilot, for `groundbreak bench`.
struct BenchRow {
    int level = 0;
    bool planned = false;  ///< it has an autoplay plan; without one it runs idle
    bool won = false;
    std::string result;    ///< the pilot's line, or what went wrong
    double loadMs = 0.0;   ///< loading the gameplay scene with the level, milliseconds
    double frames = 0.0;
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;  ///< processor time the play took on its thread
    /// Seconds of play per second of computer time at 60 frames per second.
    double RealTimeRatio() const;
    /// Seconds of play per second of processor time: the same figure without the waits of a
    /// machine shared with other work (on an idle machine the two agree).
    double CpuTimeRatio() const;
};

/// The levels whose template exists: content/levels/LevelNN.json, in order.
std::vector<int> BuiltLevels(const std::string& contentRoot);

/// Plays one level headless under its plan (or idles for a minute of play without one) with
/// a fresh in-memory progress store, as a first start of the program would; kFreeModeBench
/// plays the free mode under its plan.
BenchRow BenchLevel(int level, PilotInput input = PilotInput::Touch);

/// Benches the levels and prints one table row each to `out`, then the slowest level.
/// Returns 0 when every planned level was won. `input` is how the pilot works the controls.
int RunBench(const std::vector<int>& levels, std::FILE* out, PilotInput input = PilotInput::Touch);

}  // namespace gb
