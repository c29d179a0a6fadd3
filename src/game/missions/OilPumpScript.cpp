/*
 * Fills the pump's bar frame by frame while a switch is on, and ends the level when it is full.
 * OilDrill stores the switch and turns the visuals on or off; Update does the timed work while it
 * is set. Start takes the level bar and the text from the hub, and without a hub the pump still
 * fills its own bar. Once complete is set, Update returns at once.
 */
#include "game/missions/OilPumpScript.hpp"

#include <fmt/format.h>

#include "engine/core/StaticState.hpp"
#include "engine/core/Time.hpp"
#include "engine/media/Animator.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/core/SceneHelpers.hpp"

namespace gb {

Ref<OilPumpScript> OilPumpScript::instance;
GB_STATIC_RESET([] { OilPumpScript::instance = nullptr; });

namespace {

// Update tests for exactly 1.0f, so completion relies on SetFillAmount stopping at 1 when a step
// overshoots.
void AddFill(const Ref<Image>& bar, float amount) {
    if (bar) bar->SetFillAmount(bar->GetFillAmount() + amount);
}

}  // namespace

void OilPumpScript::Awake() { instance = this; }

void OilPumpScript::Start() {
    fillStatus = false;
    complete = false;
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) {
        hub->HideAllControls();
        SetShown(hub->CarControls, false);
        SetShown(hub->OilpumpDrillBtn, true);
        filler = hub->Stonefiller;
        counterText = hub->PercentText;
    }
}

void OilPumpScript::OilDrill(bool status) {
    if (drillAnim) drillAnim->SetEnabled(status);
    SetShown(oilParticles, status);
    fillStatus = status;
    // The level bar sits in this background; it shows once pumping has begun.
    if (status && GamePlayScript::instance) SetShown(GamePlayScript::instance->StoneFillerBg, true);
}

void OilPumpScript::Update() {
    if (complete) return;
    if (fillStatus) {
        const float dt = Time::DeltaTime();
        if (mud) {
            Transform& column = mud->GetTransform();
            Vec3 scale = column.LocalScale();
            // Scaled by frame time, so the 20 s that fill an empty bar add 6 to the y scale.
            scale.y += kMudGrowth * dt;
            column.SetLocalScale(scale);
        }
        AddFill(oilBarFiller, kFillRate * dt);
        AddFill(filler, kFillRate * dt);
        // The figure comes from the level bar, not the pump's own: a fill of 0.25 reads "25.0".
        if (counterText && filler) counterText->SetText(fmt::format("{:.1f}", filler->GetFillAmount() * 100.0f));
    }
    // A level that has already ended (the countdown ran out) is not won afterwards by pumping.
    if (oilBarFiller && oilBarFiller->GetFillAmount() == 1.0f && !GamePlayScript::GameComplete) {
        if (GamePlayScript* hub = GamePlayScript::instance.Get()) hub->ShowGameComplete();
        complete = true;
        if (drillAnim) drillAnim->SetEnabled(false);
        SetShown(oilParticles, false);
        SetShown(wellJet, true);
    }
}

GB_REGISTER(OilPumpScript)
    .Field(GB_MEMBER(drillAnim))
    .Field(GB_MEMBER(mud))
    .Field(GB_MEMBER(oilParticles))
    .Field(GB_MEMBER(wellJet))
    .Field(GB_MEMBER(oilBarFiller))
    .Method(GB_MEMBER(OilDrill));

}  // namespace gb
