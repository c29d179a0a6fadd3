#pragma once

// Benchmarks report ratios measured in one run. A bench file registers a summary that reads the
// run's results (mean real time per iteration, by benchmark name) and prints its ratios after
// all benchmarks have run.

#include <functional>
#include <map>
#include <string>

namespace gb::bench {

/// Nanoseconds per iteration by benchmark name ("BM_PhysicsStep/1000").
using Results = std::map<std::string, double>;

int AddSummary(std::function<void(const Results&)> summary);

}  // namespace gb::bench
