/*
 * Lowers the sand under the bucket and turns changes of a sampled sand height into progress on the
 * bar. The trigger callbacks switch the digging on and off; Update edits first and samples
 * afterwards, so the height it compares already includes this frame's dig.
 */
#include "game/terrain/TerrainToolCrane.hpp"

#include <fmt/format.h>

#include "engine/media/ParticleSystem.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/terrain/Terrain.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/terrain/TerrainDataCloner.hpp"

namespace gb {

void TerrainToolCrane::Start() {
    // A level template cannot reach the hub, so a tool whose hub names no sand terrain keeps
    // the one set on the tool.
    if (GamePlayScript* hub = GamePlayScript::instance.Get(); hub && hub->_SandTerrain) targetTerrain = hub->_SandTerrain;
    // Has to follow the choice of terrain, because StartCommon clones the one `targetTerrain`
    // names at that moment.
    StartCommon();
    if (!_rb) _rb = GetComponent<Rigidbody>();
}

void TerrainToolCrane::Update() {
    if (!isTerrain || !targetTerrain || !DigPoint) return;
    SetEditValues(targetTerrain.Get());
    if (!LowerTerrain(*targetTerrain, DigPoint->GetTransform().Position(), effectIncrement)) return;
    if (!hpoint) return;
    const float h = SampleHeight(*targetTerrain, hpoint->GetTransform().Position());
    // An unchanged height adds nothing, as when the brush does not reach the sample under
    // `hpoint`.
    if (h == tempHeight) return;
    tempHeight = h;
    Image* bar = filler.Get();
    if (!bar) return;
    GamePlayScript* hub = GamePlayScript::instance.Get();
    if (hub && hub->StoneFillerBg) hub->StoneFillerBg->SetActive(true);
    // A sampled height of 0.5 adds 0.002, a fifth of a percent.
    bar->SetFillAmount(bar->GetFillAmount() + h / kHeightPerBar);
    fillerVal = bar->GetFillAmount() * 100.0f;
    if (counterText) counterText->SetText(fmt::format("{:.1f}", fillerVal));
    PlayDust();
}

void TerrainToolCrane::OnTriggerStay(Collider& other) {
    if (other.CompareTag("Terrain")) isTerrain = true;
}

void TerrainToolCrane::OnTriggerExit(Collider& other) {
    if (other.CompareTag("Terrain")) isTerrain = false;
}

GB_REGISTER(TerrainToolCrane).Base<TerrainSculptor>();

}  // namespace gb
