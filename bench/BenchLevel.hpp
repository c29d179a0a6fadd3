#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.hpp"

namespace gb::bench {

/// A fresh engine on level `level`, started as the level screen starts it, on static state reset
/// and stored settings held in memory. When the level cannot start, the benchmark is skipped with
/// that reason and the answer is empty.
std::unique_ptr<Engine> StartLevel(benchmark::State& state, int level);

}  // namespace gb::bench
