#pragma once

#include <vector>

#include "engine/core/Engine.hpp"

namespace gb {

class Slider;
class Text;
class Toggle;

/// The OPTIONS panel of the main menu and the pause panel: the sound (master) and music
/// volumes, the quality preset, full screen and the window size, and the way to the CONTROLS
/// panel. Every choice is applied at once and kept in the settings store; the panel shows the
/// stored choices each time it opens.
class OptionsScript final : public Behaviour {
public:
    Ref<Slider> SoundSlider;  ///< master volume, 0..1
    Ref<Slider> MusicSlider;  ///< music volume, 0..1
    /// One tick mark per quality choice (low, medium, high), indexed by choice.
    std::vector<Ref<GameObject>> QualityTicks;
    Ref<Toggle> FullscreenToggle;    ///< on while the game is full screen
    Ref<Text> WindowSizeText;        ///< "1280 × 720"
    /// The CONTROLS panel; the CONTROLS button is hidden while there is none.
    Ref<GameObject> ControlsPanel;
    Ref<GameObject> ControlsButton;

    /// Quality choice 0, 1, 2 → the engine's quality levels 0, 2 and 4 (lowest first), as the
    /// settings panel maps them; the choice is also the renderer's preset (0 low, 1 medium,
    /// 2 high).
    static constexpr int kQualityLevels[] = {0, 2, 4};
    static constexpr int kDefaultQualityChoice = 2;

    void OnEnable() override;
    /// Follows a change made elsewhere while the panel is open (F11).
    void Update() override;

    /// Sound slider change: the master volume (0..1), stored under "sound". While the game is
    /// paused (time scale 0) the level stays silent; resuming applies the stored volume.
    void SetSoundVolume(float volume);
    /// Music slider change: the music volume (0..1), stored under "music".
    void SetMusicVolume(float volume);
    /// Quality choice 0, 1 or 2; any other is ignored.
    void SetQuality(int choice);
    /// Full screen on or off (the toggle's change).
    void SetFullscreen(bool on);
    /// The next window size of the list (after the largest, the smallest).
    void NextWindowSize();
    /// Hides this panel and shows the CONTROLS panel.
    void OpenControls();
    /// Shows the controls as they are now.
    void Refresh();

    /// Applies the stored music volume and quality choice (at the start of a run).
    static void ApplyStored();
    /// The stored quality choice, 0..2.
    static int StoredQualityChoice();

private:
    unsigned shownDisplayRevision = 0;
};

}  // namespace gb
