/*
 * Pours by raising the terrain while the truck moves over something not tagged as terrain, until
 * the bar is full and the hub is told.
 */
#include "game/terrain/TerrainToolConcrete.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/terrain/Terrain.hpp"
#include "game/core/GamePlayScript.hpp"

namespace gb {

void TerrainToolConcrete::Start() {
    StartCommon();
    complete = false;
}

void TerrainToolConcrete::Update() {
    if (complete) return;
    RaycastHit hit;
    if (!Probe(hit)) return;
    if (!hit.collider || hit.collider->CompareTag("Terrain")) return;
    if (!Moving()) return;
    SetEditValues(targetTerrain.Get());
    // The edit comes before the bar step, so a block refused at the heightmap's edge earns no
    // progress and plays no dust.
    if (!targetTerrain || !RaiseTerrain(*targetTerrain, DigPoint->GetTransform().Position(), effectIncrement)) return;
    const bool full = AdvanceBar(fillerVal);
    PlayDust();
    if (!full) return;
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) hub->ShowGameComplete();
    complete = true;
}

GB_REGISTER(TerrainToolConcrete).Base<TerrainSculptor>();

}  // namespace gb
