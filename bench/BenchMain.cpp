/*
 * Runs the registered benchmarks with the usual console output, keeps each timing in nanoseconds
 * and then passes the whole map to each registered summary. The bench files add their summaries
 * from static initialisers, so the list is filled before main starts. The summaries must come
 * after RunSpecifiedBenchmarks, because the reporter's map is empty until then.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "BenchSummary.hpp"
#include "engine/core/Debug.hpp"

namespace gb::bench {
namespace {

// A static inside the function is built on first use, so another file's static initialiser can add
// a summary whatever order the files are initialised in.
std::vector<std::function<void(const Results&)>>& Summaries() {
    static std::vector<std::function<void(const Results&)>> all;
    return all;
}

/// Prints as usual and keeps each run's time per iteration for the summaries.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    Results results;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
            // The time comes in the run's own unit: 2.5 with kMicrosecond is stored as 2500. A
            // second run of the same name replaces the first.
            results[r.benchmark_name()] = r.GetAdjustedRealTime() * TimeUnitToNanos(r.time_unit);
        }
    }

private:
    static double TimeUnitToNanos(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kSecond:
                return 1e9;
            case benchmark::kMillisecond:
                return 1e6;
            case benchmark::kMicrosecond:
                return 1e3;
            default:
                return 1.0;
        }
    }
};

}  // namespace

// Returns the new count only so that a call can initialise a namespace-scope constant.
int AddSummary(std::function<void(const Results&)> summary) {
    Summaries().push_back(std::move(summary));
    return static_cast<int>(Summaries().size());
}

}  // namespace gb::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    gb::Debug::SetQuiet(true);
    gb::bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    for (const auto& summary : gb::bench::Summaries()) summary(reporter.results);
    benchmark::Shutdown();
    return 0;
}
