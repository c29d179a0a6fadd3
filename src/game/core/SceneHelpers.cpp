#include "game/core/SceneHelpers.hpp"

#include "engine/media/AudioSource.hpp"
#include "game/core/SoundManager.hpp"

namespace gb {

void SetDrillSound(bool playing) {
    SoundManager* sound = SoundManager::Instance();
    if (!sound || !sound->DrillSound) return;
    if (playing) {
        sound->DrillSound->Play();
    } else {
        sound->DrillSound->Stop();
    }
}

}  // namespace gb
