/*
 * Plays levels one after another without a window, times each and prints a table. For each level
 * the bench driver starts a new engine on reset static state and an in-memory store, loads the
 * scene, then hands the engine to the pilot, or runs idle frames where no plan file exists. Load
 * time is measured apart from play, and play is measured by both the wall clock and the processor
 * time of the calling thread. The rows are kept until the end, when the lowest real time ratio
 * picks the slowest one and the exit code is returned.
 */
#include "app/Bench.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

#include <fmt/format.h>

#include "app/Autoplay.hpp"
#include "app/Session.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "game/core/SceneNames.hpp"

#ifndef GB_BUILD_TYPE
#define GB_BUILD_TYPE "unknown"
#endif

namespace gb {
namespace {

// Both the step given to the idle run and the factor that turns a frame count into seconds of
// play.
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kIdleFrames = 3600;  // a minute of play for a level without a plan

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Counts the calling thread alone: work done on other threads does not show in the figure.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Takes the first "model name" line and returns what follows the colon and its spaces. Where the
// file cannot be opened the loop ends at once and the fallback is returned.
std::string CpuModel() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("model name", 0) != 0) continue;
        const size_t colon = line.find(':');
        if (colon != std::string::npos) return line.substr(line.find_first_not_of(' ', colon + 1));
    }
    return "unknown CPU";
}

std::string LevelName(int level) { return level == kFreeModeBench ? "free" : std::to_string(level); }

}  // namespace

// For example, 3600 frames are 60 s of play; done in 0.5 s of wall time they give 120. A row that
// failed to load has no wall time and gives 0 instead of a division by zero.
double BenchRow::RealTimeRatio() const {
    return wallSeconds > 0.0 ? frames * kFrameTime / wallSeconds : 0.0;
}

double BenchRow::CpuTimeRatio() const { return cpuSeconds > 0.0 ? frames * kFrameTime / cpuSeconds : 0.0; }

std::vector<int> BuiltLevels(const std::string& contentRoot) {
    std::vector<int> levels;
    const std::filesystem::path dir = std::filesystem::path(contentRoot) / "levels";
    std::error_code ec;
    // With the error code a missing folder gives an empty list instead of an exception. Directory
    // order is unspecified, hence the sort below.
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        const int n = LevelOfFile(e.path().filename().string(), "Level");
        if (n >= 1 && n <= kLevelCount) levels.push_back(n);
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

BenchRow BenchLevel(int level, PilotInput input) {
    BenchRow row;
    row.level = level;
    // Done before the engine is built, so that a row does not start from what the row before it
    // left behind.
    StaticState::ResetAll();
    PlayerPrefs::Store().OpenInMemory();  // a bench run leaves the player's progress alone
    Engine engine;
    const bool freeMode = level == kFreeModeBench;
    row.planned = std::filesystem::exists(freeMode ? AutoplayFreeModePlanPath(engine.Content().root)
                                                   : AutoplayPlanPath(engine.Content().root, level));
    const auto loadStart = Clock::now();
    // A set value is an error. The text begins with "cannot load" because RunBench looks for that
    // prefix.
    if (auto err = freeMode ? engine.LoadSceneNow(kFreeModeScene) : StartLevel(engine, level)) {
        row.result = "cannot load: " + *err;
        return row;
    }
    row.loadMs = Seconds(loadStart) * 1000.0;
    // Taken after loading, so frames stepped by the load are left out of the count as its time is.
    const uint64_t firstFrame = engine.GetTime().frameCount;
    const auto start = Clock::now();
    const double cpuStart = ThreadCpuSeconds();
    if (row.planned) {
        AutoplayOptions options;
        options.input = input;
        const AutoplayResult r = RunAutoplay(engine, level, options);
        row.won = r.won;
        row.result = r.line;
    } else {
        engine.RunFrames(kIdleFrames, kFrameTime);
        row.result = fmt::format("level {}: no plan, idle for {:.0f} s", level, kIdleFrames * kFrameTime);
    }
    row.wallSeconds = Seconds(start);
    row.cpuSeconds = ThreadCpuSeconds() - cpuStart;
    row.frames = static_cast<double>(engine.GetTime().frameCount - firstFrame);
    return row;
}

int RunBench(const std::vector<int>& levels, std::FILE* out, PilotInput input) {
    // Indexed by the PilotInput value, so the order must stay that of the enumerators: Touch,
    // Keys, Pad.
    static const char* const kInputNames[] = {"touch", "keys", "pad"};
    fmt::print(out, "machine: {} cores, {}, {} build; the pilot by {}\n", std::max(1u, std::thread::hardware_concurrency()),
               CpuModel(), GB_BUILD_TYPE, kInputNames[static_cast<int>(input)]);
    fmt::print(out, "{:>5}  {:>9}  {:>8}  {:>8}  {:>11}  {:>10}  {}\n", "level", "load ms", "frames", "play s",
               "x real time", "x cpu time", "result");
    bool allWon = true;
    const BenchRow* slowest = nullptr;
    std::vector<BenchRow> rows;
    rows.reserve(levels.size());
    for (int level : levels) {
        rows.push_back(BenchLevel(level, input));
        const BenchRow& r = rows.back();
        if (r.planned && !r.won) allWon = false;
        // A level without a plan is not held against the result, but one that cannot load is,
        // planned or not.
        if (r.result.rfind("cannot load", 0) == 0) allWon = false;
        fmt::print(out, "{:>5}  {:>9.1f}  {:>8.0f}  {:>8.1f}  {:>10.0f}x  {:>9.0f}x  {}\n", LevelName(r.level), r.loadMs,
                   r.frames, r.frames * kFrameTime, r.RealTimeRatio(), r.CpuTimeRatio(), r.result);
        // Shows each row as soon as it is done, while the next level is still playing.
        std::fflush(out);
    }
    for (const BenchRow& r : rows) {
        // Rows without frames are skipped: their ratio of 0 would make a failed load the slowest
        // level.
        if (r.frames > 0 && (!slowest || r.RealTimeRatio() < slowest->RealTimeRatio())) slowest = &r;
    }
    if (slowest) fmt::print(out, "slowest: {} at {:.0f}x real time\n", slowest->level == kFreeModeBench ? "the free mode" : "level " + LevelName(slowest->level), slowest->RealTimeRatio());
    return allWon ? 0 : 1;
}

}  // namespace gb
