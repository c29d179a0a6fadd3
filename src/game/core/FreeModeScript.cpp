#include "game/core/FreeModeScript.hpp"

#include "engine/core/StaticState.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/core/SoundManager.hpp"

namespace gb {

Ref<FreeModeScript> FreeModeScript::instance;
GB_STATIC_RESET([] { FreeModeScript::instance = nullptr; });

void FreeModeScript::Awake() { instance = this; }

void FreeModeScript::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void FreeModeScript::ZoneComplete() {
    // Reporters set GameComplete before they report; in the free mode play goes on.
    GamePlayScript::GameComplete = false;
    if (bannerUp) return;
    bannerUp = true;
    ++completed;
    if (banner) banner->SetActive(true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(sound->completeClip);
    Invoke("Rearm", bannerSeconds);
}

void FreeModeScript::MissionFailed() { GamePlayScript::GameComplete = false; }

void FreeModeScript::Rearm() {
    bannerUp = false;
    if (banner) banner->SetActive(false);
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) hub->ResetProgress();
}

GB_REGISTER(FreeModeScript)
    .Field(GB_MEMBER(banner))
    .Field(GB_MEMBER(bannerSeconds))
    .Method(GB_MEMBER(ZoneComplete))
    .Method(GB_MEMBER(Rearm));

}  // namespace gb
