#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchLevel.hpp"
#include "engine/core/Engine.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiLayout.hpp"
#include "render/FontAtlas.hpp"
#include "render/UiBatch.hpp"
#include "render/UiRenderer.hpp"

namespace gb {
namespace {

constexpr int kLevel = 3;
constexpr int kWarmFrames = 300;  // five seconds in: the objective shown, the clock running

// One frame's shapes; a function of its own so that a profiler can count it apart from the
// first frame, which bakes the glyphs.
[[gnu::noinline]] void BuildFrame(const std::vector<const Canvas*>& canvases, const UiLayout& layout, FontAtlas& fonts,
                                  UiBatch& batch, UiTextCache* texts) {
    fonts.NextFrame();
    if (texts) texts->NextFrame();
    batch.Clear();
    UiRenderer::BuildCanvases(canvases, layout, fonts, batch, texts);
}

/// Building the interface's shapes of one windowed frame (1280 × 720) of level 3, no GL: every
/// canvas, as the overlay and camera passes together build them; labels laid out afresh (0) or
/// kept while unchanged, as a window does (1).
void BM_InterfaceFrame(benchmark::State& state) {
    const bool keepTexts = state.range(0) != 0;
    const std::unique_ptr<Engine> engine = bench::StartLevel(state, kLevel);
    if (!engine) return;
    for (int i = 0; i < kWarmFrames; ++i) engine->Frame(1.0f / 60.0f);
    FontAtlas fonts;
    std::string error;
    if (!fonts.Load(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<const Canvas*> canvases;
    for (const Canvas* c : Canvas::RootCanvases()) canvases.push_back(c);
    const UiLayout layout(1280, 720);
    UiBatch batch;
    UiTextCache texts;
    UiTextCache* kept = keepTexts ? &texts : nullptr;
    UiRenderer::BuildCanvases(canvases, layout, fonts, batch, kept);
    for (auto _ : state) {
        BuildFrame(canvases, layout, fonts, batch, kept);
        benchmark::DoNotOptimize(batch.Quads().data());
    }
    state.counters["shapes"] = static_cast<double>(batch.Quads().size());
}
BENCHMARK(BM_InterfaceFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gb
