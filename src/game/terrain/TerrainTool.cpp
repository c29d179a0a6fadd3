/*
 * Digs while the machine moves with its tool in the ground, and reports the level as won once the
 * bar is full. The trigger callbacks keep `isTerrain`, which Update checks along with the probe
 * ray and the body's speed before it lowers anything.
 */
#include "game/terrain/TerrainTool.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/terrain/Terrain.hpp"
#include "game/core/GamePlayScript.hpp"

namespace gb {

void TerrainTool::Start() {
    StartCommon();
    complete = false;
}

void TerrainTool::Update() {
    if (complete) return;
    RaycastHit hit;
    if (!Probe(hit)) return;
    if (!isTerrain) return;
    if (!hit.collider || !hit.collider->CompareTag("Terrain")) return;
    if (!Moving()) return;
    SetEditValues(targetTerrain.Get());
    // A refused edit ends the frame here, so the bar advances only for ground that was written
    // back.
    if (!LowerTerrain(*targetTerrain, DigPoint->GetTransform().Position(), effectIncrement)) return;
    if (load && !load->IsActiveSelf()) load->SetActive(true);
    const bool full = AdvanceBar(fillerVal);
    PlayDust();
    if (!full) return;
    complete = true;
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) hub->ShowGameComplete();
}

void TerrainTool::OnTriggerStay(Collider& other) {
    if (other.CompareTag("Terrain")) isTerrain = true;
}

void TerrainTool::OnTriggerExit(Collider& other) {
    if (other.CompareTag("Terrain")) isTerrain = false;
}

GB_REGISTER(TerrainTool).Base<TerrainSculptor>();

}  // namespace gb
