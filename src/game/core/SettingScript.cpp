/*
 * Applies the choices of a settings panel: a slider sets and stores the listener volume, and a
 * numbered choice moves the tick mark and picks a quality preset.
 */
#include "game/core/SettingScript.hpp"

#include "engine/media/AudioListener.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/ui/Slider.hpp"
#include "game/core/QualitySettings.hpp"
#include "game/core/StoredKeys.hpp"

namespace gb {

void SettingScript::SetSound(Slider* slider) {
    if (!slider) return;
    AudioListener::SetVolume(slider->GetValue());
    // Stores the volume read back from the listener, so the saved value is the one in force.
    PlayerPrefs::SetFloat(StoredKeys::kSound, AudioListener::Volume());
}

void SettingScript::SetGameQuality(int no) {
    HideAllChcks();
    // The limit is the number of tick entries: a choice without an entry changes no quality level,
    // while an empty entry only skips the tick.
    if (no < 0 || no >= static_cast<int>(CheckMarks.size())) return;
    if (CheckMarks[no]) CheckMarks[no]->SetActive(true);
    switch (no) {
        case 0: QualitySettings::SetQualityLevel(0); break;
        case 1: QualitySettings::SetQualityLevel(2); break;
        case 2: QualitySettings::SetQualityLevel(4); break;
        default: break;
    }
}

void SettingScript::HideAllChcks() {
    for (const auto& mark : CheckMarks) {
        if (mark) mark->SetActive(false);
    }
}

GB_REGISTER(SettingScript)
    .Field(GB_MEMBER(CheckMarks))
    .Method(GB_MEMBER(SetSound))
    .Method(GB_MEMBER(SetGameQuality))
    .Method(GB_MEMBER(HideAllChcks));

}  // namespace gb
