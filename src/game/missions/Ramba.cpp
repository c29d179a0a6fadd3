/*
 * Turns the bit's contact with a drilling spot into progress on the level bar, driven by trigger
 * callbacks. The button's OilDrill sets the shared isDrilling flag, entering a spot picks its dust
 * and shows the button, and each stay step then either adds to the bar or hides the effects. The
 * bar comes from the hub in Start unless already set; without one, drilling adds nothing.
 */
#include "game/missions/Ramba.hpp"

#include <fmt/format.h>

#include "engine/core/StaticState.hpp"
#include "engine/media/Spin.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/core/SceneHelpers.hpp"
#include "game/machines/Beauer.hpp"

namespace gb {

Ref<Ramba> Ramba::instance;
bool Ramba::isDrilling = false;
GB_STATIC_RESET([] {
    Ramba::instance = nullptr;
    Ramba::isDrilling = false;
});

void Ramba::Awake() { instance = this; }

void Ramba::Start() {
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) filler = hub->Stonefiller;
}

// Dust and spray are left to the next OnTriggerStay, so switching on outside a spot shows neither.
void Ramba::OilDrill(bool status) {
    isDrilling = status;
    if (anim) anim->SetEnabled(isDrilling);
    SetDrillSound(isDrilling);
}

void Ramba::SetEffects(bool shown) {
    SetShown(sandParticles, shown);
    if (activeOil) SetShown(OilParticle, shown);
}

void Ramba::OnTriggerEnter(Collider& other) {
    GamePlayScript* hub = GamePlayScript::instance.Get();
    if (other.CompareTag("activeDrillGlow") && !isActive) {
        if (!isDrilling && hub) SetShown(hub->OilDrillHand, true);
        // Set even when the drill is already running, so a player who has started it gets no hint
        // later either.
        isActive = true;
    }
    if (other.CompareTag("digpoint")) {
        Transform* dust = other.GetTransform().GetChild(0);
        sandParticles = dust ? &dust->GetGameObject() : nullptr;
        if (hub) {
            SetShown(hub->StoneFillerBg, true);
            SetShown(hub->BeuerTutorialhand2, false);
            SetShown(hub->OilDrillBtn, true);
        }
    }
}

void Ramba::OnTriggerStay(Collider& other) {
    if (!other.CompareTag("digpoint")) return;
    // A level that has already ended (the countdown ran out) is not won afterwards by drilling.
    if (!isDrilling || GamePlayScript::GameComplete) {
        SetEffects(false);
        return;
    }
    Image* bar = filler.Get();
    if (!bar) return;
    // From 0.5 one step gives 0.502, which still reads "50 %". The test for exactly 1.0f below
    // relies on the bar stopping at 1.
    bar->SetFillAmount(bar->GetFillAmount() + kStep);
    GamePlayScript* hub = GamePlayScript::instance.Get();
    if (hub && hub->PercentText) hub->PercentText->SetText(fmt::format("{:.0f} %", bar->GetFillAmount() * 100.0f));
    SetEffects(true);
    if (bar->GetFillAmount() != 1.0f) return;
    if (hub) SetShown(hub->Controls, false);
    if (Beauer* rig = Beauer::instance.Get()) rig->StopDrilling();
    SetShown(sandParticles, false);
    if (hub) hub->ShowGameComplete();
    // Sends the next stay step into the branch that hides the effects, including the spray,
    // instead of reporting the win again.
    isDrilling = false;
}

void Ramba::OnTriggerExit(Collider& other) {
    // The spray stops with the dust: a drill lifted out while still switched on would otherwise
    // keep spraying wherever it is carried.
    if (other.CompareTag("digpoint")) SetEffects(false);
}

GB_REGISTER(Ramba)
    .Field(GB_MEMBER(filler))
    .Field(GB_MEMBER(anim))
    .Field(GB_MEMBER(OilParticle))
    .Field(GB_MEMBER(activeOil))
    .Method(GB_MEMBER(OilDrill));

}  // namespace gb
