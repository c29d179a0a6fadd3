#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// The splash scene's switch: loads the main menu a set time after the splash first shows, the
/// platform's own start (a browser's page load) counted in that time.
class SceneSwitch_GP final : public Behaviour {
public:
    /// Seconds the splash stays before the main menu is loaded.
    int time = 3;
    /// Kept for scenes that set it; not used.
    int scene = 0;

    void Start() override;
    /// Loads "MainMenu".
    void Switch();
};

}  // namespace gb
