#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "BenchLevel.hpp"
#include "BenchSummary.hpp"
#include "app/Autoplay.hpp"
#include "app/InputRecorder.hpp"
#include "engine/core/Engine.hpp"

namespace gb {
namespace {

constexpr int kLevel = 3;
constexpr int kLevel3Frames = 6160;  // about: the pilot's run through the keys

/// Level 3 played by the pilot through the keys, headless, without (0) and with (1) a recording
/// of every event written as it plays.
void BM_Level3ThroughKeys(benchmark::State& state) {
    const bool record = state.range(0) != 0;
    const std::string file = (std::filesystem::temp_directory_path() / "groundbreak-bench-recording.txt").string();
    uint64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::unique_ptr<Engine> level = bench::StartLevel(state, kLevel);
        if (!level) return;
        Engine& engine = *level;
        std::optional<InputRecorder> recorder;
        std::string error;
        if (record && !recorder.emplace(engine, file, "keys").Open(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        AutoplayOptions options;
        options.input = PilotInput::Keys;
        options.frame = [&] {
            if (recorder) recorder->Begin();
            engine.Frame(1.0f / 60.0f);
            if (recorder) recorder->AfterFrame();
            return true;
        };
        state.ResumeTiming();
        const AutoplayResult r = RunAutoplay(engine, kLevel, options);
        if (recorder) recorder->Finish(error);
        benchmark::DoNotOptimize(r.won);
        frames = engine.GetTime().frameCount;
    }
    std::filesystem::remove(file);
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_Level3ThroughKeys)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const int kSummary = bench::AddSummary([](const bench::Results& r) {
    const auto plain = r.find("BM_Level3ThroughKeys/0"), recorded = r.find("BM_Level3ThroughKeys/1");
    if (plain == r.end() || recorded == r.end() || plain->second <= 0) return;
    // Against a frame's 16.7 ms at 60 frames a second, what the recorder adds to each frame.
    std::printf("recording every input event, level 3 through the keys: %.3fx the time of the same run unrecorded, "
                "%.2f us more a frame of its %d\n",
                recorded->second / plain->second, (recorded->second - plain->second) / 1000.0 / kLevel3Frames, kLevel3Frames);
});

}  // namespace
}  // namespace gb
