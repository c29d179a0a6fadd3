/*
 * Copies a terrain data set through its public getters and setters, then swaps the copy into a
 * terrain and its collider. Clone sets up the shape of the copy first, fills the grids block by
 * block and finishes with the trees, using the private helpers for the record lists. Nothing is
 * written to the source.
 */
#include "game/terrain/TerrainDataCloner.hpp"

#include "engine/terrain/Terrain.hpp"
#include "engine/terrain/TerrainCollider.hpp"

namespace gb {

std::shared_ptr<TerrainData> TerrainDataCloner::Clone(const TerrainData& source) {
    auto copy = std::make_shared<TerrainData>();
    // Every resolution, the size and the record lists come before any grid: a new resolution or
    // layer count resets the grids it shapes.
    copy->SetAlphamapResolution(source.AlphamapResolution());
    copy->SetBaseMapResolution(source.BaseMapResolution());
    copy->SetDetailPrototypes(CloneDetailPrototypes(source.DetailPrototypes()));
    // The patch size is fixed here instead of being read from the source, so a source with another
    // value yields a copy that differs in this one setting.
    copy->SetDetailResolution(source.DetailResolution(), kDetailResolutionPerPatch);
    copy->SetHeightmapResolution(source.HeightmapResolution());
    copy->SetSize(source.Size());
    copy->SetSplatPrototypes(CloneSplatPrototypes(source.SplatPrototypes()));
    copy->thickness = source.thickness;
    copy->wavingGrassAmount = source.wavingGrassAmount;
    copy->wavingGrassSpeed = source.wavingGrassSpeed;
    copy->wavingGrassStrength = source.wavingGrassStrength;
    copy->wavingGrassTint = source.wavingGrassTint;

    const int alpha = source.AlphamapResolution();
    // The block starts at the origin and spans the full resolution: at 512, cells 0 to 511 on both
    // axes. When the source returns no block the write is skipped, and the copy keeps the grid its
    // setters left. Heights and detail layers follow the same pattern.
    if (auto weights = source.GetAlphamaps(0, 0, alpha, alpha)) copy->SetAlphamaps(0, 0, *weights);
    const int heights = source.HeightmapResolution();
    if (auto block = source.GetHeights(0, 0, heights, heights)) copy->SetHeights(0, 0, *block);
    const int detail = source.DetailResolution();
    // Each detail prototype has one density layer, so three prototypes mean layers 0, 1 and 2. The
    // copy received its prototype list above, so the same indices exist there.
    for (int layer = 0; layer < static_cast<int>(source.DetailPrototypes().size()); ++layer) {
        if (auto densities = source.GetDetailLayer(0, 0, detail, detail, layer)) copy->SetDetailLayer(0, 0, layer, *densities);
    }
    // The templates go in before the instances, and in source order, so a position in the list
    // means the same template in both data sets.
    copy->SetTreePrototypes(CloneTreePrototypes(source.TreePrototypes()));
    copy->SetTreeInstances(CloneTreeInstances(source.TreeInstances()));
    return copy;
}

void TerrainDataCloner::CloneInto(Terrain& terrain) {
    // The terrain must already hold a data set, because the pointer is dereferenced here. Clone
    // returns before SetTerrainData replaces the source, so the source is still held while it is
    // being read.
    terrain.SetTerrainData(Clone(*terrain.GetTerrainData()));
    // The pointer is read back from the terrain rather than cloned again, which would split
    // drawing and collision. A terrain without a collider is left at that.
    if (auto* collider = terrain.GetComponent<TerrainCollider>()) collider->SetTerrainData(terrain.GetTerrainData());
}

// Copies field by field, so a field added to DetailPrototype must be added here too, or copies
// would carry its default value. Order is kept because a record's position is its layer number in
// Clone.
std::vector<DetailPrototype> TerrainDataCloner::CloneDetailPrototypes(const std::vector<DetailPrototype>& source) {
    std::vector<DetailPrototype> out;
    out.reserve(source.size());
    for (const DetailPrototype& s : source) {
        DetailPrototype d;
        d.bendFactor = s.bendFactor;
        d.dryColor = s.dryColor;
        d.healthyColor = s.healthyColor;
        d.maxHeight = s.maxHeight;
        d.maxWidth = s.maxWidth;
        d.minHeight = s.minHeight;
        d.minWidth = s.minWidth;
        d.noiseSpread = s.noiseSpread;
        d.prototype = s.prototype;
        d.prototypeTexture = s.prototypeTexture;
        d.renderMode = s.renderMode;
        d.usePrototypeMesh = s.usePrototypeMesh;
        out.push_back(d);
    }
    return out;
}

// Also lists its fields by hand. The order must stay that of the source, since the weight grids
// are copied without any remapping of layers.
std::vector<SplatPrototype> TerrainDataCloner::CloneSplatPrototypes(const std::vector<SplatPrototype>& source) {
    std::vector<SplatPrototype> out;
    out.reserve(source.size());
    for (const SplatPrototype& s : source) {
        SplatPrototype d;
        d.metallic = s.metallic;
        d.normalMap = s.normalMap;
        d.smoothness = s.smoothness;
        d.specular = s.specular;
        d.texture = s.texture;
        d.tileOffset = s.tileOffset;
        d.tileSize = s.tileSize;
        out.push_back(d);
    }
    return out;
}

std::vector<TreePrototype> TerrainDataCloner::CloneTreePrototypes(const std::vector<TreePrototype>& source) {
    std::vector<TreePrototype> out;
    out.reserve(source.size());
    for (const TreePrototype& s : source) {
        TreePrototype d;
        d.bendFactor = s.bendFactor;
        d.prefab = s.prefab;
        out.push_back(d);
    }
    return out;
}

// Copies whole records, so a new field of TreeInstance is carried over without a change here.
std::vector<TreeInstance> TerrainDataCloner::CloneTreeInstances(const std::vector<TreeInstance>& source) {
    return std::vector<TreeInstance>(source.begin(), source.end());
}

}  // namespace gb
