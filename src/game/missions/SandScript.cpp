/*
 * Moves sand from a pile to a truck in two loads, each worth half the level bar. OnTriggerEnter
 * loads the bucket at the pile and pours it at the truck through StartHalf, which starts the
 * tweens. The bar's tween calls back into fillar, which sets halfFill and later completeFill. The
 * second load is therefore accepted only after the first pour has brought the bar to the half
 * mark.
 */
#include "game/missions/SandScript.hpp"

#include "engine/media/MeshRenderer.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GamePlayScript.hpp"

namespace gb {

namespace {
void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void SandScript::Start() {
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) filler = hub->Stonefiller;
    // Taken before a pour shrinks the mesh to zero; each scoop grows it back to this size.
    if (sandrendrer) sandScale = sandrendrer->GetTransform().LocalScale();
}

void SandScript::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("sand") && !isFill) {
        if (sandrendrer) {
            sandrendrer->SetEnabled(true);
            Tween::Scale(sandrendrer->GetGameObject(), sandScale, 2.0f);
        }
        GameObject& pile = other.GetGameObject();
        Tween::Scale(pile, pile.GetTransform().LocalScale() - Vec3(0.0f, kPileScoop, 0.0f), 2.0f);
        isFill = true;
        Show(handText, true);
    }
    if (!other.CompareTag("truckbody")) return;
    // A half is poured only from a loaded bucket: an empty bucket dipped into the truck
    // delivers nothing.
    if (!halfFill && isFill) {
        if (GamePlayScript* hub = GamePlayScript::instance.Get()) Show(hub->StoneFillerBg, true);
        StartHalf(0.5f, 3.0f, Vec3(1.0f, 3.0f, 1.0f), "50 %", true);
    } else if (halfFill && !completeFill && sandrendrer && sandrendrer->IsEnabled()) {
        // fillar switches the mesh off at the half mark and a scoop switches it on, so an enabled
        // mesh means a new load.
        StartHalf(1.0f, 10.0f, Vec3(1.0f, 4.0f, 1.0f), "100 %", false);
    }
}

void SandScript::StartHalf(float to, float emptySeconds, Vec3 truckLoadScale, const char* label, bool hideAtEnd) {
    Show(sandParticles, true);
    if (sandrendrer) {
        Tween::Scale(sandrendrer->GetGameObject(), Vec3(0.0f), emptySeconds, Tween::kDefaultEase, this, hideAtEnd ? "HideSand" : "");
    }
    if (SandObject) Tween::Scale(*SandObject, truckLoadScale, 3.0f);
    // The second half always runs from the half mark, whatever digging added meanwhile.
    const float from = to == 1.0f ? 0.5f : (filler ? filler->GetFillAmount() : 0.0f);
    Tween::Value(*this, from, to, 2.0f, Ease::Linear, "fillar");
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) {
        // The label shows the end value at once, while the bar takes 2 s to reach it.
        if (hub->PercentText) hub->PercentText->SetText(label);
    }
    Show(handText, false);
}

void SandScript::fillar(float value) {
    Image* bar = filler.Get();
    if (!bar) return;
    bar->SetFillAmount(value);
    GamePlayScript* hub = GamePlayScript::instance.Get();
    // Both 0.5 and 1.0 are exact in single precision, so equality works on the tween's end value.
    // The flags let each mark act once: the second pour starts at 0.5 again without repeating this
    // step.
    if (bar->GetFillAmount() == 0.5f && !halfFill) {
        halfFill = true;
        Show(sandParticles, false);
        if (sandrendrer) sandrendrer->SetEnabled(false);
        if (hub) hub->ShowText("Fill it again...");
        isFill = false;
    } else if (bar->GetFillAmount() == 1.0f && !completeFill) {
        completeFill = true;
        if (hub && !GamePlayScript::GameComplete) hub->ShowGameComplete();
    }
}

// Ends the first pour's 3 s shrink, but fillar has already emptied the bucket at 2 s, so a new
// scoop can fall in between.
void SandScript::HideSand() {
    // A bucket that has scooped again since keeps its new load.
    if (isFill) return;
    if (sandrendrer) sandrendrer->SetEnabled(false);
}

// The tweens call fillar and HideSand by name, so a renamed method needs its string in StartHalf
// changed too.
GB_REGISTER(SandScript)
    .Field(GB_MEMBER(sandParticles))
    .Field(GB_MEMBER(SandObject))
    .Field(GB_MEMBER(sandrendrer))
    .Field(GB_MEMBER(handText))
    .Method(GB_MEMBER(fillar))
    .Method(GB_MEMBER(HideSand));

}  // namespace gb
