/*
 * Starts or stops one of the sound manager's loops; both public functions share one helper and
 * differ only in the source they name.
 */
#include "game/core/SceneHelpers.hpp"

#include "engine/media/AudioSource.hpp"
#include "game/core/SoundManager.hpp"

namespace gb {

namespace {
// The member pointer is resolved on the current manager at each call, so no source is held between
// calls.
void SetLoopPlaying(Ref<AudioSource> SoundManager::*source, bool playing) {
    SoundManager* sound = SoundManager::Instance();
    AudioSource* loop = sound ? (sound->*source).Get() : nullptr;
    if (!loop) return;
    if (playing) {
        loop->Play();
    } else {
        loop->Stop();
    }
}
}  // namespace

void SetDrillSound(bool playing) { SetLoopPlaying(&SoundManager::DrillSound, playing); }

void SetCutterSound(bool playing) { SetLoopPlaying(&SoundManager::CutterSound, playing); }

}  // namespace gb
