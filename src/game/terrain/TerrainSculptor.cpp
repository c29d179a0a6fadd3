/*
 * Edits square blocks of heightmap samples under a world location and moves the progress bar its
 * tools share. An edit goes from the location through BrushOrigin to the block's first sample,
 * then EditBlock reads the block, changes each sample and writes it back. StartCommon has to come
 * first because it swaps in the copied data set. SetEditValues must then run before an edit or a
 * sample, since both work on the cached data set and resolution and give up while no data is
 * cached.
 */
#include "game/terrain/TerrainSculptor.hpp"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Time.hpp"
#include "engine/media/ParticleSystem.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/terrain/Terrain.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/terrain/TerrainDataCloner.hpp"

namespace gb {

namespace {
// Sample positions far outside any heightmap; beyond this the integer conversion is unsafe.
constexpr float kMaxSamplePosition = 1.0e8f;
// A body slower than this is standing, units per second.
constexpr float kWorkingSpeed = 0.1f;
}  // namespace

// Takes the size from `targetTerrain` and only the position from `terrain`. With 513 samples over
// 100 units and a brush side of 6, a location 50 units in gives 256.5, truncated to 256, so the
// block starts at 253.
std::optional<std::pair<int, int>> TerrainSculptor::BrushOrigin(const Terrain& terrain, const Vec3& location) const {
    if (!targetTerrain || !targetTerrainData) return std::nullopt;
    const Vec3 size = targetTerrain->GetTerrainData()->Size();
    if (size.x <= 0.0f || size.z <= 0.0f) return std::nullopt;
    const Vec3 rel = location - terrain.GetPosition();
    // The full resolution, not resolution − 1, as the tools have always placed their brush.
    const float sx = rel.x / size.x * static_cast<float>(terrainHeightMapWidth);
    const float sz = rel.z / size.z * static_cast<float>(terrainHeightMapHeight);
    // The comparisons are negated so that NaN is refused as well: a plain `>=` test would let it
    // through to the integer conversion.
    if (!(std::fabs(sx) < kMaxSamplePosition) || !(std::fabs(sz) < kMaxSamplePosition)) return std::nullopt;
    const int half = areaOfEffectSize / 2;
    return std::pair{static_cast<int>(sx) - half, static_cast<int>(sz) - half};
}

// `change` takes a sample's old height and returns the new one. The result of SetHeights is passed
// on, so a caller can tell a real edit from a refused one.
template <class Change>
bool TerrainSculptor::EditBlock(const Terrain& terrain, const Vec3& location, Change change) {
    const auto origin = BrushOrigin(terrain, location);
    if (!origin) return false;
    const int n = areaOfEffectSize;
    auto block = targetTerrainData->GetHeights(origin->first, origin->second, n, n);
    if (!block) return false;
    for (int row = 0; row < n; ++row) {
        for (int column = 0; column < n; ++column) block->At(row, column) = change(block->At(row, column));
    }
    return targetTerrainData->SetHeights(origin->first, origin->second, *block);
}

// With an increment of 0.05 and a smoothed step of 0.02 s, each sample drops by 0.001 in that
// frame.
bool TerrainSculptor::LowerTerrain(const Terrain& terrain, const Vec3& location, float increment) {
    return EditBlock(terrain, location, [increment](float h) { return h - Time::SmoothDeltaTime() * increment; });
}

bool TerrainSculptor::RaiseTerrain(const Terrain& terrain, const Vec3& location, float increment) {
    return EditBlock(terrain, location, [increment](float h) { return h + Time::SmoothDeltaTime() * increment; });
}

bool TerrainSculptor::FlattenTerrain(const Terrain& terrain, const Vec3& location, float height) {
    return EditBlock(terrain, location, [height](float) { return height; });
}

// Adds back the half side that BrushOrigin subtracted, which leaves the sample under the location
// itself. An unplaceable location reads as 0, the same as the lowest ground.
float TerrainSculptor::SampleHeight(const Terrain& terrain, const Vec3& location) const {
    const auto origin = BrushOrigin(terrain, location);
    if (!origin) return 0.0f;
    const int half = areaOfEffectSize / 2;
    return targetTerrainData->GetHeight(origin->first + half, origin->second + half);
}

// Refreshing before each edit keeps the cache on the data set the terrain holds now, not on one it
// held before cloning.
void TerrainSculptor::SetEditValues(const Terrain*) {
    targetTerrainData = GetCurrentTerrainData();
    terrainHeightMapWidth = GetCurrentTerrainWidth();
    terrainHeightMapHeight = GetCurrentTerrainHeight();
}

Terrain* TerrainSculptor::GetCurrentTerrain() const { return targetTerrain.Get(); }

std::shared_ptr<TerrainData> TerrainSculptor::GetCurrentTerrainData() const {
    return targetTerrain ? targetTerrain->GetTerrainData() : nullptr;
}

std::optional<Grid<float>> TerrainSculptor::GetCurrentTerrainHeightMap() const {
    const auto data = GetCurrentTerrainData();
    if (!data) return std::nullopt;
    return data->GetHeights(0, 0, data->HeightmapResolution(), data->HeightmapResolution());
}

int TerrainSculptor::GetCurrentTerrainWidth() const {
    const auto data = GetCurrentTerrainData();
    return data ? data->HeightmapResolution() : 0;
}

// The heightmap is square, so one resolution serves both sides.
int TerrainSculptor::GetCurrentTerrainHeight() const { return GetCurrentTerrainWidth(); }

Vec3 TerrainSculptor::GetTerrainSize() const {
    const auto data = GetCurrentTerrainData();
    return data ? data->Size() : Vec3(0.0f);
}

Terrain* TerrainSculptor::GetTerrainAtObject(GameObject& object) { return object.GetComponent<Terrain>(); }

// Without a hub, the bar and label set on the tool stay in use. Cloning does not refresh the
// cached data set; that is left to SetEditValues.
void TerrainSculptor::StartCommon(bool cloneTarget) {
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) {
        filler = hub->Stonefiller;
        counterText = hub->PercentText;
    }
    if (cloneTarget && targetTerrain) TerrainDataCloner::CloneInto(*targetTerrain);
    tempHeight = 0.0f;
}

// Reads the amount back after setting it, so the stored value decides both the label (0.25 shows
// as "25.0") and the answer. Without a bar the answer is false, and a tool waiting for a full bar
// never completes.
bool TerrainSculptor::AdvanceBar(float step) {
    Image* bar = filler.Get();
    if (!bar) return false;
    // The bar and its label sit on the fill panel, which the hub starts hidden.
    if (GamePlayScript* hub = GamePlayScript::instance.Get(); hub && hub->StoneFillerBg) hub->StoneFillerBg->SetActive(true);
    bar->SetFillAmount(bar->GetFillAmount() + step);
    if (counterText) counterText->SetText(fmt::format("{:.1f}", bar->GetFillAmount() * 100.0f));
    return bar->GetFillAmount() == 1.0f;
}

// The ray points down in world space, however the tool is tilted.
bool TerrainSculptor::Probe(RaycastHit& hit) const {
    if (!DigPoint) return false;
    return Physics::Raycast(DigPoint->GetTransform().Position(), Vec3(0.0f, -1.0f, 0.0f), range, modificationLayerMask.bits, hit);
}

bool TerrainSculptor::Moving() const { return _rb && glm::length(_rb->Velocity()) > kWorkingSpeed; }

void TerrainSculptor::PlayDust() {
    if (parti) parti->Play();
}

// The cached data set, its resolution and the `complete` and `isTerrain` flags are not registered:
// they are working state of a run.
GB_REGISTER(TerrainSculptor)
    .Field(GB_MEMBER(range))
    .Field(GB_MEMBER(areaOfEffectSize))
    .Field(GB_MEMBER(effectIncrement))
    .Field(GB_MEMBER(sampledHeight))
    .Field(GB_MEMBER(modificationAction))
    .Field(GB_MEMBER(modificationLayerMask))
    .Field(GB_MEMBER(targetTerrain))
    .Field(GB_MEMBER(parti))
    .Field(GB_MEMBER(load))
    .Field(GB_MEMBER(DigPoint))
    .Field(GB_MEMBER(hpoint))
    .Field(GB_MEMBER(backPoint))
    .Field(GB_MEMBER(_rb))
    .Field(GB_MEMBER(filler))
    .Field(GB_MEMBER(counterText))
    .Field(GB_MEMBER(tempHeight))
    .Field(GB_MEMBER(fillerVal));

}  // namespace gb
