#pragma once

#include <vector>

#include "engine/core/Engine.hpp"

namespace gb {

class Slider;

/// The settings panel: the master volume slider and three graphics quality choices with tick
/// marks. The quality choice is not stored; each panel starts with the ticks the scene sets.
class SettingScript final : public Behaviour {
public:
    /// One tick mark per quality choice, indexed by choice.
    std::vector<Ref<GameObject>> CheckMarks;

    /// Volume slider change: master volume = the slider's value (0 to 1), stored under "sound".
    void SetSound(Slider* slider);
    /// Quality choice 0, 1 or 2: ticks only that choice and selects quality level 0, 2 or 4.
    /// Any other choice hides the ticks and leaves the level as it is.
    void SetGameQuality(int no);
    /// Hides every tick mark.
    void HideAllChcks();
};

}  // namespace gb
