/*
 * Keeps one sound object alive across scene loads and plays clips through it. Awake settles which
 * copy survives, Start begins the music only for that copy, and Instance searches the scenes again
 * when the remembered one is gone.
 */
#include "game/core/SoundManager.hpp"

#include "engine/core/StaticState.hpp"
#include "engine/media/AudioSource.hpp"

namespace gb {

Ref<SoundManager> SoundManager::_instance;
// Registered through a static member because its initializer is in class scope, where the lambda
// may reach the private _instance.
const int SoundManager::instanceReset = StaticState::Register([] { _instance = nullptr; });

SoundManager* SoundManager::Instance() {
    SoundManager* live = _instance.Get();
    // A manager waiting to be destroyed counts as gone, so callers are not handed one about to
    // vanish.
    if (!live || live->IsDestroyPending()) {
        live = Engine::Current().FindObjectOfType<SoundManager>();
        _instance = live;
    }
    return live;
}

void SoundManager::Awake() {
    // Instance may have remembered this very object before its Awake ran; without the comparison
    // with this it would destroy itself.
    if (SoundManager* first = _instance.Get(); first && first != this && !first->IsDestroyPending()) {
        Engine::Current().Destroy(GetGameObject());
        return;
    }
    _instance = this;
    Engine::Current().DontDestroyOnLoad(GetGameObject());
}

void SoundManager::Start() {
    // A copy that removes itself must not start a second music track before it goes.
    if (_instance.Get() != this) return;
    audioSource = GetComponent<AudioSource>();
    if (GameplaySound) {
        // The background music follows the player's music volume (OPTIONS).
        GameplaySound->music = true;
        GameplaySound->Play();
    }
}

void SoundManager::PlaySfx(const AudioClipRef& adclip) {
    // Looked up here too, so a clip can play before Start has fetched the source.
    if (!audioSource) audioSource = GetComponent<AudioSource>();
    if (audioSource) audioSource->PlayOneShot(adclip);
}

void SoundManager::PlantsSound() { PlaySfx(PlantsClip); }

GB_REGISTER(SoundManager)
    .Field(GB_MEMBER(GameplaySound))
    .Field(GB_MEMBER(DrillSound))
    .Field(GB_MEMBER(CutterSound))
    .Field(GB_MEMBER(failedClip))
    .Field(GB_MEMBER(pausedClip))
    .Field(GB_MEMBER(completeClip))
    .Field(GB_MEMBER(PlantsClip))
    .Field(GB_MEMBER(Connect))
    .Field(GB_MEMBER(StarSound))
    .Method(GB_MEMBER(PlantsSound));

}  // namespace gb
