/*
 * Shows the tick of the stored control scheme at start; ActiveTick clears the whole list before
 * showing one.
 */
#include "game/core/PausedScript.hpp"

#include "engine/services/PlayerPrefs.hpp"
#include "game/core/StoredKeys.hpp"

namespace gb {

void PausedScript::Start() {
    const int scheme = PlayerPrefs::GetInt(StoredKeys::kControls);
    // A stored value outside 0 to 2 leaves the ticks as the scene set them, whereas passing it on
    // could hide them all.
    if (scheme >= 0 && scheme <= 2) ActiveTick(scheme);
}

void PausedScript::ActiveTick(int no) {
    for (const auto& tick : Ticks) {
        if (tick) tick->SetActive(false);
    }
    if (no >= 0 && no < static_cast<int>(Ticks.size()) && Ticks[no]) Ticks[no]->SetActive(true);
}

GB_REGISTER(PausedScript).Field(GB_MEMBER(Ticks)).Method(GB_MEMBER(ActiveTick));

}  // namespace gb
