/*
 * Carries each change of a settings control to the engine and to the stored preferences, and
 * redraws the panel from what is in force. Opening the panel, a display change noticed by Update,
 * and the quality, full screen and window size handlers lead to Refresh. It sets slider and toggle
 * values without notifying, so a redraw does not run the change handlers again. The volume
 * handlers skip it, since the moved slider already shows its value. ApplyStored is static and
 * works without a panel.
 */
#include "game/frontend/OptionsScript.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Reflection.hpp"
#include "engine/core/Time.hpp"
#include "engine/media/AudioListener.hpp"
#include "engine/services/DisplaySettings.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/core/QualitySettings.hpp"
#include "game/core/StoredKeys.hpp"

namespace gb {
namespace {

constexpr int kQualityChoices = static_cast<int>(std::size(OptionsScript::kQualityLevels));

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

int OptionsScript::StoredQualityChoice() {
    const int stored = PlayerPrefs::GetInt(StoredKeys::kRenderQuality, kDefaultQualityChoice);
    // The result indexes kQualityLevels directly, so it must stay in range: a stored 3 or -1 gives
    // the default, 2.
    return stored >= 0 && stored < kQualityChoices ? stored : kDefaultQualityChoice;
}

void OptionsScript::ApplyStored() {
    AudioListener::SetMusicVolume(PlayerPrefs::GetFloat(StoredKeys::kMusic, 1.0f));
    // With no choice stored, the engine keeps the quality level it already has.
    if (PlayerPrefs::HasKey(StoredKeys::kRenderQuality)) {
        QualitySettings::SetQualityLevel(kQualityLevels[StoredQualityChoice()]);
    }
}

void OptionsScript::OnEnable() { Refresh(); }

void OptionsScript::Update() {
    // Refresh records the revision it has shown, so one change costs one redraw, not one per
    // frame.
    if (DisplaySettings::Revision() != shownDisplayRevision) Refresh();
}

void OptionsScript::Refresh() {
    // The stored volume, not the listener's: a paused level has silenced the listener.
    if (SoundSlider) SoundSlider->SetValueWithoutNotify(PlayerPrefs::GetFloat(StoredKeys::kSound, 1.0f));
    if (MusicSlider) MusicSlider->SetValueWithoutNotify(AudioListener::MusicVolume());
    const int choice = StoredQualityChoice();
    for (int i = 0; i < static_cast<int>(QualityTicks.size()); ++i) SetShown(QualityTicks[i], i == choice);
    if (FullscreenToggle) FullscreenToggle->SetIsOnWithoutNotify(DisplaySettings::Fullscreen());
    shownDisplayRevision = DisplaySettings::Revision();
    if (WindowSizeText) WindowSizeText->SetText(DisplaySettings::SizeText(DisplaySettings::WindowSize()));
    SetShown(ControlsButton, static_cast<bool>(ControlsPanel));
}

void OptionsScript::SetSoundVolume(float volume) {
    // NaN is caught first because std::clamp would let it through into the stored settings.
    volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    PlayerPrefs::SetFloat(StoredKeys::kSound, volume);
    if (Time::TimeScale() != 0.0f) AudioListener::SetVolume(volume);
}

void OptionsScript::SetMusicVolume(float volume) {
    AudioListener::SetMusicVolume(volume);
    // Stores the value read back from the listener, so the setting matches what is applied.
    PlayerPrefs::SetFloat(StoredKeys::kMusic, AudioListener::MusicVolume());
}

void OptionsScript::SetQuality(int choice) {
    // Choice 1 sets engine level 2 but stores 1; the stored number is the choice, not the level.
    if (choice < 0 || choice >= kQualityChoices) return;
    QualitySettings::SetQualityLevel(kQualityLevels[choice]);
    PlayerPrefs::SetInt(StoredKeys::kRenderQuality, choice);
    Refresh();
}

void OptionsScript::SetFullscreen(bool on) {
    DisplaySettings::SetFullscreen(on);
    Refresh();
}

void OptionsScript::NextWindowSize() {
    DisplaySettings::NextWindowSize();
    Refresh();
}

void OptionsScript::OpenControls() {
    // Checked before hiding anything, or this panel would close with nothing in its place.
    if (!ControlsPanel) return;
    GetGameObject().SetActive(false);
    ControlsPanel->SetActive(true);
}

GB_REGISTER(OptionsScript)
    .Field(GB_MEMBER(SoundSlider))
    .Field(GB_MEMBER(MusicSlider))
    .Field(GB_MEMBER(QualityTicks))
    .Field(GB_MEMBER(FullscreenToggle))
    .Field(GB_MEMBER(WindowSizeText))
    .Field(GB_MEMBER(ControlsPanel))
    .Field(GB_MEMBER(ControlsButton))
    .Method(GB_MEMBER(SetSoundVolume))
    .Method(GB_MEMBER(SetMusicVolume))
    .Method(GB_MEMBER(SetQuality))
    .Method(GB_MEMBER(SetFullscreen))
    .Method(GB_MEMBER(NextWindowSize))
    .Method(GB_MEMBER(OpenControls))
    .Method(GB_MEMBER(Refresh));

}  // namespace gb
