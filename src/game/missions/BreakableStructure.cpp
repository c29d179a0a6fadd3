/*
 * Takes hits until health drops below its threshold, then lets all pieces go and has the derived
 * class count the collapse. The derived class also supplies the total that Start writes to the
 * hub's counter. Broken separates the two states: once it is set, further hits are ignored.
 */
#include "game/missions/BreakableStructure.hpp"

#include <string>

#include "engine/core/Random.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/missions/Collapse.hpp"

namespace gb {

void BreakableStructure::Start() {
    // Drawn before the hub check, so the piece scale is set even without a hub.
    size = Random::Range(MinSize, MaxSize);
    GamePlayScript* hub = GamePlayScript::instance.Get();
    if (!hub) return;
    if (hub->TotalobjectsCounterText) hub->TotalobjectsCounterText->SetText("/ " + std::to_string(ObjectiveTotal()));
    if (hub->CountObjectPanel) hub->CountObjectPanel->SetActive(true);
}

void BreakableStructure::UpdateHealth(GameObject* /*other*/) {
    // A cutter hit lands a second after contact, so a piece touched before the collapse can
    // still report after it; a fallen structure neither loses health nor collapses again.
    if (Broken) return;
    if (Demolishsound) Demolishsound->Play();
    Health -= 1;
    // The comparison is strict: with Health 10 and MinHealth 0, the tenth hit leaves 0 and the
    // structure stands, and the eleventh brings it down.
    if (Health < MinHealth) Demolish();
}

void BreakableStructure::Demolish() {
    if (DestroyParti) DestroyParti->SetActive(true);
    if (Demolishsound) Demolishsound->Play();
    CollapseChildren(GetGameObject(), kMinRemoveDelay, kMaxRemoveDelay);
    Broken = true;
    // Comes last, so the derived class sees a structure that is already marked broken and whose
    // pieces have been released.
    CountCollapse();
}

void BreakableStructure::Delay() { Engine::Current().Destroy(GetGameObject()); }

void BreakableStructure::GameCoplete() {
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) hub->ShowGameComplete();
}

GB_REGISTER(BreakableStructure)
    .Field(GB_MEMBER(Health))
    .Field(GB_MEMBER(MinHealth))
    .Field(GB_MEMBER(Broken))
    .Field(GB_MEMBER(Demolishsound))
    .Field(GB_MEMBER(DestroyParti))
    .Field(GB_MEMBER(size))
    .Field(GB_MEMBER(MinSize))
    .Field(GB_MEMBER(MaxSize))
    .Method(GB_MEMBER(Delay))
    .Method(GB_MEMBER(GameCoplete));

}  // namespace gb
