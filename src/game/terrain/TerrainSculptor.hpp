#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/media/LayerMask.hpp"
#include "engine/terrain/TerrainData.hpp"

namespace gb {

class GameObject;
class Image;
class ParticleSystem;
class Rigidbody;
class Terrain;
class Text;

/// What the three terrain tools share: their fields, the flat square brush and the accessors.
/// The brush is a square of `areaOfEffectSize` heightmap samples with no falloff, placed by the
/// sample under a world location truncated toward zero minus half the side; every sample of it
/// moves by the same amount, scaled by the smoothed frame step. The tool adds no clamp of its
/// own (the heightmap keeps heights within 0..1), and a block that would leave the heightmap is
/// refused whole, which abandons that frame's work.
class TerrainSculptor : public Behaviour {
public:
    /// The configured action; the per-frame steps of the tools do not consult it.
    enum class TerrainModificationAction { Raise = 0, Lower = 1, Flatten = 2 };

    float range = 5.0f;                ///< length of the downward probe ray, world units
    int areaOfEffectSize = 6;          ///< side of the square brush, heightmap samples
    float effectIncrement = 0.05f;     ///< normalised height per second
    float sampledHeight = 0.0f;        ///< target of FlattenTerrain, normalised 0..1
    TerrainModificationAction modificationAction = TerrainModificationAction::Lower;
    LayerMask modificationLayerMask;   ///< layers the probe ray may hit
    Ref<Terrain> targetTerrain;        ///< the terrain that is edited
    Ref<ParticleSystem> parti;         ///< dust played on working frames
    Ref<GameObject> load;              ///< optional: shown once the tool has dug (a full bucket)
    Ref<GameObject> DigPoint;          ///< brush centre and ray origin
    Ref<GameObject> hpoint;            ///< where the crane tool samples the sand height
    Ref<GameObject> backPoint;         ///< unused by the tools; kept for scenes that set it
    Ref<Rigidbody> _rb;                ///< the body whose speed counts as working
    Ref<Image> filler;                 ///< the progress bar; the hub's Stonefiller from start
    Ref<Text> counterText;             ///< the percentage label; the hub's PercentText from start
    float tempHeight = 0.0f;           ///< last sampled normalised height (crane tool)
    float fillerVal = 0.01f;           ///< bar step per working frame (crane tool: last percentage)

    /// Lowers the brush block at `location` by smoothed step × `increment`. False when the block
    /// leaves the heightmap (nothing changed). `terrain` only gives the world position.
    bool LowerTerrain(const Terrain& terrain, const Vec3& location, float increment);
    /// Raises the brush block the same way.
    bool RaiseTerrain(const Terrain& terrain, const Vec3& location, float increment);
    /// Sets every sample of the brush block to `height` (normalised).
    bool FlattenTerrain(const Terrain& terrain, const Vec3& location, float height);
    /// The normalised height (0..1) of the single sample under `location`.
    float SampleHeight(const Terrain& terrain, const Vec3& location) const;
    /// Refreshes the cached data set and resolution from `targetTerrain` (the argument is ignored).
    void SetEditValues(const Terrain* terrain);

    Terrain* GetCurrentTerrain() const;
    std::shared_ptr<TerrainData> GetCurrentTerrainData() const;
    /// The whole heightmap of the target terrain, or nothing.
    std::optional<Grid<float>> GetCurrentTerrainHeightMap() const;
    /// Heightmap samples along x, or 0.
    int GetCurrentTerrainWidth() const;
    /// Heightmap samples along z, or 0.
    int GetCurrentTerrainHeight() const;
    /// World size of the target terrain, or zero.
    Vec3 GetTerrainSize() const;
    static Terrain* GetTerrainAtObject(GameObject& object);

    /// The column and row where the brush block at `location` starts, or nothing when the
    /// location cannot be placed (no data, a zero size).
    std::optional<std::pair<int, int>> BrushOrigin(const Terrain& terrain, const Vec3& location) const;

protected:
    /// Takes the hub's bar and label, and gives the target terrain its own copy of the data.
    void StartCommon(bool cloneTarget = true);
    /// Frame work shared by the tools: the bar step and label, the dust, and whether the bar is
    /// now exactly full.
    bool AdvanceBar(float step);
    /// The downward ray from DigPoint within `range` on the tool's layers.
    bool Probe(struct RaycastHit& hit) const;
    /// Speed of `_rb` over 0.1 units per second.
    bool Moving() const;
    void PlayDust();

    std::shared_ptr<TerrainData> targetTerrainData;
    int terrainHeightMapWidth = 0;
    int terrainHeightMapHeight = 0;
    bool complete = false;
    bool isTerrain = false;

private:
    template <class Change>
    bool EditBlock(const Terrain& terrain, const Vec3& location, Change change);
};

GB_ENUM(TerrainSculptor::TerrainModificationAction, {"Raise", TerrainSculptor::TerrainModificationAction::Raise},
        {"Lower", TerrainSculptor::TerrainModificationAction::Lower},
        {"Flatten", TerrainSculptor::TerrainModificationAction::Flatten});

}  // namespace gb
