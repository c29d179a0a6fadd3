/*
 * Plays one strike per accepted button press and shares the strike window and the destroyed count
 * through statics. Start binds the hub's button to Strike; HitTrue and HitFalse are registered by
 * name and flip IsHit, which the hammer head's trigger reads. UpdateCount only writes the text, so
 * code that changes DestroyCount has to call it afterwards.
 */
#include "game/machines/HammerAnim.hpp"

#include <string>

#include "engine/core/StaticState.hpp"
#include "engine/media/Animator.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/core/SceneHelpers.hpp"

namespace gb {

bool HammerAnim::IsHit = false;
int HammerAnim::DestroyCount = 0;
Ref<HammerAnim> HammerAnim::instance;

// Statics outlive any single hammer, so the reset puts all three back to their initial values.
GB_STATIC_RESET([] {
    HammerAnim::IsHit = false;
    HammerAnim::DestroyCount = 0;
    HammerAnim::instance = nullptr;
});

void HammerAnim::Awake() {
    instance = this;
    if (!strikeMotion) strikeMotion = GetComponent<Animator>();
}

void HammerAnim::Start() {
    GamePlayScript* hub = GamePlayScript::instance.Get();
    // The machine comes with the level and the counter lives on the hub canvas.
    if (hub && !TempleAreaPanel) TempleAreaPanel = hub->CountObjectPanel;
    if (hub && !count) count = hub->objectsCounter;
    // This comes after the fallback above, so a panel taken from the hub is shown as well.
    SetShown(TempleAreaPanel, true);
    DestroyCount = 0;
    if (hub) BindHubButton(hub->HammerBtn, *this, &HammerAnim::Strike);
}

void HammerAnim::OnDisable() {
    // A strike cut short never reaches its closing event; the window must not stay open.
    IsHit = false;
}

void HammerAnim::HitTrue() { IsHit = true; }

void HammerAnim::HitFalse() { IsHit = false; }

void HammerAnim::UpdateCount() {
    if (count) count->SetText(std::to_string(DestroyCount));
}

void HammerAnim::Strike() {
    Animator* motion = strikeMotion.Get();
    // A press during the strike state ends here, so the running motion goes on to its closing
    // event instead of starting over.
    if (!motion || motion->IsInState(kStrikeState)) return;
    motion->Play(kStrikeState);
}

GB_REGISTER(HammerAnim)
    .Field(GB_MEMBER(IsHit))
    .Field(GB_MEMBER(DestroyCount))
    .Field(GB_MEMBER(TempleAreaPanel))
    .Field(GB_MEMBER(count))
    .Field(GB_MEMBER(strikeMotion))
    .Method(GB_MEMBER(HitTrue))
    .Method(GB_MEMBER(HitFalse))
    .Method(GB_MEMBER(UpdateCount))
    .Method(GB_MEMBER(Strike));

}  // namespace gb
