// Terrain edits as the digging tools make them: a 6 × 6 brush on a 513² heightmap, with the
// collider's ray bounds and the waking of bodies over the edit, against rewriting the whole map.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "BenchSummary.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/terrain/Terrain.hpp"
#include "engine/terrain/TerrainCollider.hpp"

namespace gb {
namespace {

constexpr int kResolution = 513;
constexpr int kBrush = 6;

/// A 500 × 600 × 500 site with its collider and a few crates resting on it.
struct Site {
    Site() {
        GameObject& ground = engine.CreateObject("Ground");
        auto* terrain = ground.AddComponent<Terrain>();
        data = terrain->GetTerrainData();
        data->SetHeightmapResolution(kResolution);
        data->SetSize({500.0f, 600.0f, 500.0f});
        data->SetHeights(0, 0, Grid<float>(kResolution, kResolution, 1, 0.3f));
        ground.AddComponent<TerrainCollider>();
        for (int i = 0; i < 8; ++i) {
            GameObject& crate = engine.CreateObject("Crate");
            crate.GetTransform().SetPosition({100.0f + 3.0f * float(i), 181.0f, 250.0f});
            crate.AddComponent<BoxCollider>();
            crate.AddComponent<Rigidbody>();
        }
        engine.RunFrames(10, 0.02f);
    }

    /// Lowers a square block a little, as one frame of digging does; false when refused.
    bool Lower(int x, int y, int side) {
        auto block = data->GetHeights(x, y, side, side);
        if (!block) return false;
        for (float& h : block->Values()) h -= 1e-6f;
        return data->SetHeights(x, y, *block);
    }

    Engine engine;
    std::shared_ptr<TerrainData> data;
};

void BM_TerrainBrushEdit(benchmark::State& state) {
    Site site;
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(site.Lower(99 + (i++ % 32), 253, kBrush));
}
BENCHMARK(BM_TerrainBrushEdit);

void BM_TerrainWholeEdit(benchmark::State& state) {
    Site site;
    for (auto _ : state) benchmark::DoNotOptimize(site.Lower(0, 0, kResolution));
}
BENCHMARK(BM_TerrainWholeEdit)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const int kSummary = bench::AddSummary([](const bench::Results& r) {
    const auto brush = r.find("BM_TerrainBrushEdit"), whole = r.find("BM_TerrainWholeEdit");
    if (brush == r.end() || whole == r.end() || brush->second <= 0 || whole->second <= 0) return;
    std::printf("terrain edit cost ratio, 6x6 brush / whole 513x513 map (with collider and ray bounds): %.5f (1/%.0f)\n",
                brush->second / whole->second, whole->second / brush->second);
});

}  // namespace
}  // namespace gb
