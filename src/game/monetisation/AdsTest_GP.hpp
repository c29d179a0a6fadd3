#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// The ad test scene's switcher: shows the main menu's or the selection's panel, each carrying
/// that place's interstitial placement, so that showing one runs its placement.
class AdsTest_GP final : public Behaviour {
public:
    /// Shows the main menu panel and hides the selection panel.
    void BtnMainMenu();
    /// Shows the selection panel and hides the main menu panel.
    void BtnSelection();
    /// Loads the gameplay scene.
    void BtnGamePlay();

    Ref<GameObject> MainMenuPannel;
    Ref<GameObject> selectionPannel;
};

}  // namespace gb
