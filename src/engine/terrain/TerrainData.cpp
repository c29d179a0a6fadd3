/*
 * Stores and edits the maps of a terrain: heights, texture weights and detail densities. Block
 * reads and writes share one bounds check; a successful write copies its samples, then records the
 * region in that map's edit log. Height changes also go to the registered listeners, at once and
 * on the caller's stack. A resolution change that takes effect resizes its map and discards the
 * old samples, so set resolutions before filling the maps.
 */
#include "engine/terrain/TerrainData.hpp"

#include <algorithm>
#include <cmath>

namespace gb {

namespace {

float ClampHeight(float h) {
    // Written so that NaN, which fails both comparisons, ends up as 0.
    return h >= 0.0f ? (h <= 1.0f ? h : 1.0f) : 0.0f;
}

// Each step doubles the cells and keeps one closing sample: 33, 65, 129 and so on. A request for
// 100 gives 129; anything up to 33 gives 33, and anything beyond 4097 stops there.
int NextHeightmapResolution(int resolution) {
    int r = TerrainData::kMinHeightmapResolution;
    while (r < resolution && r < TerrainData::kMaxHeightmapResolution) r = (r - 1) * 2 + 1;
    return r;
}

}  // namespace

TerrainData::TerrainData() {
    heights.assign(size_t(heightmapResolution) * size_t(heightmapResolution), 0.0f);
    ResetAlphamaps();
}

bool TerrainData::BlockInside(int x, int y, int width, int height, int columns, int rows) {
    if (width < 0 || height < 0 || x < 0 || y < 0) return false;
    // The sum is widened to 64 bits because x + width could overflow an int and then pass as
    // inside.
    return int64_t(x) + width <= columns && int64_t(y) + height <= rows;
}

// Heightmap.

void TerrainData::SetHeightmapResolution(int resolution) {
    const int r = NextHeightmapResolution(resolution);
    // The rounded value is compared, so asking for 40 on a 65-sample map keeps its heights.
    if (r == heightmapResolution) return;
    heightmapResolution = r;
    heights.assign(size_t(r) * size_t(r), 0.0f);
    // Raised before the listeners run: TerrainCollider compares this version to decide whether to
    // point its shape at the new array or only refresh a region of the old one.
    ++layoutVersion;
    HeightsChanged({0, 0, r, r});
}

void TerrainData::SetSize(const Vec3& worldSize) {
    const Vec3 s = glm::max(worldSize, Vec3(0.0f));
    if (s == size) return;
    size = s;
    // The stored heights are normalised and stay as they are, but every world-space height and
    // spacing derived from them changes, hence the new version and the whole-map notice.
    ++layoutVersion;
    HeightsChanged({0, 0, heightmapResolution, heightmapResolution});
}

Vec3 TerrainData::HeightmapScale() const {
    // There is one cell fewer than samples: 33 samples over 100 units lie 100 / 32 = 3.125 apart.
    const float cells = float(heightmapResolution - 1);
    return {size.x / cells, size.y, size.z / cells};
}

std::optional<Grid<float>> TerrainData::GetHeights(int x, int y, int width, int height) const {
    if (!BlockInside(x, y, width, height, heightmapResolution, heightmapResolution)) return std::nullopt;
    // Grid takes rows first, so height comes before width.
    Grid<float> block(height, width);
    for (int row = 0; row < height; ++row) {
        const float* src = &heights[size_t(y + row) * size_t(heightmapResolution) + size_t(x)];
        std::copy(src, src + width, &block.Values()[size_t(row) * size_t(width)]);
    }
    return block;
}

bool TerrainData::SetHeights(int x, int y, const Grid<float>& block) {
    if (block.Layers() > 1) return false;
    const int width = block.Columns(), height = block.Rows();
    if (!BlockInside(x, y, width, height, heightmapResolution, heightmapResolution)) return false;
    // Tested after the bounds, so an empty block outside the map is still refused. Inside, it
    // succeeds without a log entry or a notification.
    if (block.IsEmpty()) return true;
    for (int row = 0; row < height; ++row) {
        float* dst = &heights[size_t(y + row) * size_t(heightmapResolution) + size_t(x)];
        for (int col = 0; col < width; ++col) dst[col] = ClampHeight(block.At(row, col));
    }
    // Sent once, after the last row, so listeners read the finished block.
    HeightsChanged({x, y, width, height});
    return true;
}

// The edit is logged first, so a listener that looks at HeightEdits already finds it there.
void TerrainData::HeightsChanged(const RectInt& samples) {
    heightEdits.Add(samples);
    // A listener may remove itself while being called: walk a copy.
    const auto listeners = heightListeners.list;
    for (const auto& [id, listener] : listeners) listener(samples);
}

int TerrainData::AddHeightListener(HeightListener listener) {
    // Ids start at 1 and count up without reuse, which lets a holder such as TerrainCollider use 0
    // for "not listening".
    const int id = heightListeners.nextId++;
    heightListeners.list.emplace_back(id, std::move(listener));
    return id;
}

void TerrainData::RemoveHeightListener(int id) {
    std::erase_if(heightListeners.list, [id](const auto& entry) { return entry.first == id; });
}

float TerrainData::GetHeight(int x, int y) const {
    x = std::clamp(x, 0, heightmapResolution - 1);
    y = std::clamp(y, 0, heightmapResolution - 1);
    return heights[size_t(y) * size_t(heightmapResolution) + size_t(x)];
}

float TerrainData::GetInterpolatedHeight(float u, float v) const {
    const float cells = float(heightmapResolution - 1);
    const float fx = std::clamp(u, 0.0f, 1.0f) * cells;
    const float fz = std::clamp(v, 0.0f, 1.0f) * cells;
    // Capped so that the neighbour x0 + 1 exists. At u = 1 on 33 samples fx is 32, x0 becomes 31
    // and tx is 1, which reads exactly the last sample.
    const int x0 = std::min(int(fx), heightmapResolution - 2);
    const int z0 = std::min(int(fz), heightmapResolution - 2);
    const float tx = fx - float(x0), tz = fz - float(z0);
    const float h00 = GetHeight(x0, z0), h10 = GetHeight(x0 + 1, z0);
    const float h01 = GetHeight(x0, z0 + 1), h11 = GetHeight(x0 + 1, z0 + 1);
    // Blends along x on both rows, then between the rows along z.
    const float h = (h00 * (1 - tx) + h10 * tx) * (1 - tz) + (h01 * (1 - tx) + h11 * tx) * tz;
    return h * size.y;
}

Vec3 TerrainData::GetInterpolatedNormal(float u, float v) const {
    const Vec3 scale = HeightmapScale();
    // A side of zero length has no slope to divide by.
    if (scale.x <= 0.0f || scale.z <= 0.0f) return math::kUp;
    // Central differences one sample apart, in world units.
    const float du = 1.0f / float(heightmapResolution - 1);
    const float dx = GetInterpolatedHeight(u + du, v) - GetInterpolatedHeight(u - du, v);
    const float dz = GetInterpolatedHeight(u, v + du) - GetInterpolatedHeight(u, v - du);
    // The normal of a height surface is (-slope x, 1, -slope z): ground rising 1 unit per unit
    // along x gives (-1, 1, 0) before normalising, leaning away from the climb.
    return glm::normalize(Vec3(-dx / (2.0f * scale.x), 1.0f, -dz / (2.0f * scale.z)));
}

// Texture blend map.

void TerrainData::ResetAlphamaps() {
    alphamaps = Grid<float>(alphamapResolution, alphamapResolution, AlphamapLayers(), 0.0f);
    // Full weight on layer 0 makes each sample sum to 1. Without layers the grid holds no values,
    // so writing to layer 0 would run outside it.
    if (AlphamapLayers() > 0) {
        for (int r = 0; r < alphamapResolution; ++r) {
            for (int c = 0; c < alphamapResolution; ++c) alphamaps.At(r, c, 0) = 1.0f;
        }
    }
    alphamapEdits.AddAll(alphamapResolution, alphamapResolution);
}

void TerrainData::SetAlphamapResolution(int resolution) {
    const int r = std::clamp(resolution, kMinAlphamapResolution, kMaxMapResolution);
    if (r == alphamapResolution) return;
    alphamapResolution = r;
    ResetAlphamaps();
}

void TerrainData::SetBaseMapResolution(int resolution) {
    baseMapResolution = std::clamp(resolution, kMinAlphamapResolution, kMaxMapResolution);
}

void TerrainData::SetSplatPrototypes(std::vector<SplatPrototype> prototypes) {
    // Compared before the move replaces the old list. With an equal count the painted weights stay
    // and apply by index to the new records.
    const bool newCount = prototypes.size() != splatPrototypes.size();
    splatPrototypes = std::move(prototypes);
    if (newCount) ResetAlphamaps();
}

std::optional<Grid<float>> TerrainData::GetAlphamaps(int x, int y, int width, int height) const {
    if (!BlockInside(x, y, width, height, alphamapResolution, alphamapResolution)) return std::nullopt;
    const int layers = AlphamapLayers();
    Grid<float> block(height, width, layers);
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            for (int l = 0; l < layers; ++l) block.At(row, col, l) = alphamaps.At(y + row, x + col, l);
        }
    }
    return block;
}

bool TerrainData::SetAlphamaps(int x, int y, const Grid<float>& weights) {
    const int width = weights.Columns(), height = weights.Rows();
    if (!BlockInside(x, y, width, height, alphamapResolution, alphamapResolution)) return false;
    // Tested before the layer count, so a default-constructed grid is an accepted no-op rather
    // than a mismatch.
    if (weights.IsEmpty()) return true;
    if (weights.Layers() != AlphamapLayers()) return false;
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            // Weights are stored as given; unlike heights, they are neither clamped nor rescaled
            // to sum to 1.
            for (int l = 0; l < weights.Layers(); ++l) alphamaps.At(y + row, x + col, l) = weights.At(row, col, l);
        }
    }
    alphamapEdits.Add({x, y, width, height});
    return true;
}

// Detail layers.

void TerrainData::SetDetailResolution(int resolution, int resolutionPerPatch) {
    detailResolution = std::clamp(resolution, 0, kMaxMapResolution);
    detailResolutionPerPatch = std::clamp(resolutionPerPatch, 8, 128);
    // There is no early return for unchanged values: calling this with the current settings still
    // clears every density.
    for (Grid<int>& layer : detailLayers) layer = Grid<int>(detailResolution, detailResolution);
    detailEdits.AddAll(detailResolution, detailResolution);
}

void TerrainData::SetDetailPrototypes(std::vector<DetailPrototype> prototypes) {
    detailPrototypes = std::move(prototypes);
    // Layers follow position, not record: dropping the first of three records keeps density layers
    // 0 and 1, which then belong to the former second and third records.
    detailLayers.resize(detailPrototypes.size(), Grid<int>(detailResolution, detailResolution));
    detailEdits.AddAll(detailResolution, detailResolution);
}

std::optional<Grid<int>> TerrainData::GetDetailLayer(int x, int y, int width, int height, int layer) const {
    if (layer < 0 || layer >= DetailLayerCount()) return std::nullopt;
    if (!BlockInside(x, y, width, height, detailResolution, detailResolution)) return std::nullopt;
    Grid<int> block(height, width);
    const Grid<int>& src = detailLayers[size_t(layer)];
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) block.At(row, col) = src.At(y + row, x + col);
    }
    return block;
}

bool TerrainData::SetDetailLayer(int x, int y, int layer, const Grid<int>& densities) {
    if (layer < 0 || layer >= DetailLayerCount() || densities.Layers() > 1) return false;
    const int width = densities.Columns(), height = densities.Rows();
    if (!BlockInside(x, y, width, height, detailResolution, detailResolution)) return false;
    if (densities.IsEmpty()) return true;
    Grid<int>& dst = detailLayers[size_t(layer)];
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) dst.At(y + row, x + col) = densities.At(row, col);
    }
    // The log entry holds only the region, not which layer changed.
    detailEdits.Add({x, y, width, height});
    return true;
}

}  // namespace gb
