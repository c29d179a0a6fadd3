#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/terrain/Grid.hpp"
#include "engine/terrain/TerrainEditLog.hpp"
#include "engine/terrain/TerrainRecords.hpp"

namespace gb {

/// The data set behind a terrain: a heightmap of normalised heights, its size in world units, the
/// texture blend map, detail layers, trees and grass settings. Data sets are shared assets held
/// through std::shared_ptr; copying one (copy constructor or Clone) copies every grid and record,
/// while textures and templates named by the records stay shared.
///
/// Maps are addressed by column x (along world x) and row y (along world z). A block at (x, y)
/// of width w and height h is a Grid of h rows by w columns, row first. Block reads and writes
/// that would leave the map are refused: nothing is read or written and the caller is told.
class TerrainData {
public:
    static constexpr int kMinHeightmapResolution = 33;
    static constexpr int kMaxHeightmapResolution = 4097;
    static constexpr int kMinAlphamapResolution = 16;
    static constexpr int kMaxMapResolution = 4096;

    TerrainData();
    TerrainData(const TerrainData&) = default;
    TerrainData& operator=(const TerrainData&) = default;

    /// A deep copy in a new shared data set.
    std::shared_ptr<TerrainData> Clone() const { return std::make_shared<TerrainData>(*this); }

    // Heightmap.
    /// Samples per side, always 2^n + 1.
    int HeightmapResolution() const { return heightmapResolution; }
    /// Rounds up to the next 2^n + 1 within 33..4097. A new resolution resets every height to 0.
    void SetHeightmapResolution(int resolution);
    /// World units: x width, y height range (a normalised height of 1 is this high), z length.
    Vec3 Size() const { return size; }
    /// Negative components are taken as 0.
    void SetSize(const Vec3& worldSize);
    /// World units between neighbouring samples along x, height units per normalised 1, along z.
    Vec3 HeightmapScale() const;

    /// The block of `width` columns by `height` rows at column x, row y; nothing when the block
    /// leaves the map or has a negative side.
    std::optional<Grid<float>> GetHeights(int x, int y, int width, int height) const;
    /// Writes a block at column x, row y, each height clamped to 0..1 (NaN becomes 0). Returns
    /// false and writes nothing when the block leaves the map.
    bool SetHeights(int x, int y, const Grid<float>& heights);
    /// The normalised height of one sample; the indices are clamped into the map.
    float GetHeight(int x, int y) const;
    /// Height above the terrain's base in world units at normalised coordinates u (along x) and
    /// v (along z), each 0..1 and clamped, interpolated bilinearly between samples.
    float GetInterpolatedHeight(float u, float v) const;
    /// The surface normal at normalised coordinates, from the interpolated slope.
    Vec3 GetInterpolatedNormal(float u, float v) const;
    /// The samples, row by row: what the terrain collider reads. The pointer stays valid until
    /// the resolution changes (see LayoutVersion).
    const float* HeightsData() const { return heights.data(); }
    /// Edited height regions, for the renderer and the collider.
    const TerrainEditLog& HeightEdits() const { return heightEdits; }
    /// Goes up whenever the resolution or the size changes: consumers then rebuild everything.
    uint64_t LayoutVersion() const { return layoutVersion; }

    /// Called right after heights change, with the edited region (the whole map after a new
    /// resolution or size). Listeners belong to one data set: copies start without any.
    using HeightListener = std::function<void(const RectInt& samples)>;
    /// Returns an id for RemoveHeightListener.
    int AddHeightListener(HeightListener listener);
    void RemoveHeightListener(int id);

    // Texture blend map.
    int AlphamapResolution() const { return alphamapResolution; }
    /// Clamped to 16..4096; resets the weights (all on the first layer).
    void SetAlphamapResolution(int resolution);
    /// One layer per texture layer record.
    int AlphamapLayers() const { return static_cast<int>(splatPrototypes.size()); }
    int BaseMapResolution() const { return baseMapResolution; }
    /// Clamped to 16..4096.
    void SetBaseMapResolution(int resolution);
    const std::vector<SplatPrototype>& SplatPrototypes() const { return splatPrototypes; }
    /// A new count of layers resets the weights.
    void SetSplatPrototypes(std::vector<SplatPrototype> prototypes);
    /// Weights of a block: `height` rows by `width` columns by AlphamapLayers().
    std::optional<Grid<float>> GetAlphamaps(int x, int y, int width, int height) const;
    /// Refused (false, nothing written) when the block leaves the map or its layer count differs.
    bool SetAlphamaps(int x, int y, const Grid<float>& weights);
    const TerrainEditLog& AlphamapEdits() const { return alphamapEdits; }

    // Detail layers.
    int DetailResolution() const { return detailResolution; }
    int DetailResolutionPerPatch() const { return detailResolutionPerPatch; }
    /// Resolution clamped to 0..4096, per patch to 8..128; resets every density to 0.
    void SetDetailResolution(int resolution, int resolutionPerPatch);
    const std::vector<DetailPrototype>& DetailPrototypes() const { return detailPrototypes; }
    /// One density layer per record; layers kept by index, new ones empty.
    void SetDetailPrototypes(std::vector<DetailPrototype> prototypes);
    int DetailLayerCount() const { return static_cast<int>(detailLayers.size()); }
    /// Densities of one layer's block; nothing when the block or layer is outside the map.
    std::optional<Grid<int>> GetDetailLayer(int x, int y, int width, int height, int layer) const;
    bool SetDetailLayer(int x, int y, int layer, const Grid<int>& densities);
    const TerrainEditLog& DetailEdits() const { return detailEdits; }

    // Trees.
    const std::vector<TreePrototype>& TreePrototypes() const { return treePrototypes; }
    void SetTreePrototypes(std::vector<TreePrototype> prototypes) { treePrototypes = std::move(prototypes); }
    const std::vector<TreeInstance>& TreeInstances() const { return treeInstances; }
    void SetTreeInstances(std::vector<TreeInstance> instances) { treeInstances = std::move(instances); }

    // Collision and grass settings.
    float thickness = 1.0f;            ///< world units of collision thickness below the surface
    float wavingGrassAmount = 0.5f;    ///< 0..1
    float wavingGrassSpeed = 0.5f;     ///< 0..1
    float wavingGrassStrength = 0.5f;  ///< 0..1
    Color wavingGrassTint{0.7f, 0.6f, 0.5f, 1.0f};

private:
    /// Listeners are not part of the data: copying a data set gives the copy none.
    struct Listeners {
        Listeners() = default;
        Listeners(const Listeners&) {}
        Listeners& operator=(const Listeners&) { return *this; }
        std::vector<std::pair<int, HeightListener>> list;
        int nextId = 1;
    };

    static bool BlockInside(int x, int y, int width, int height, int columns, int rows);
    void ResetAlphamaps();
    void HeightsChanged(const RectInt& samples);

    int heightmapResolution = kMinHeightmapResolution;
    Vec3 size{100.0f, 30.0f, 100.0f};
    std::vector<float> heights;
    TerrainEditLog heightEdits;
    uint64_t layoutVersion = 1;
    Listeners heightListeners;

    int alphamapResolution = 64;
    int baseMapResolution = 256;
    std::vector<SplatPrototype> splatPrototypes;
    Grid<float> alphamaps;
    TerrainEditLog alphamapEdits;

    int detailResolution = 64;
    int detailResolutionPerPatch = 16;
    std::vector<DetailPrototype> detailPrototypes;
    std::vector<Grid<int>> detailLayers;
    TerrainEditLog detailEdits;

    std::vector<TreePrototype> treePrototypes;
    std::vector<TreeInstance> treeInstances;
};

}  // namespace gb
