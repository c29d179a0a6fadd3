#pragma once

#include <array>

namespace gb {

/// The scenes the game loads by name; `groundbreak validate` checks that each one exists.
inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kMainMenuScene = "MainMenu";
inline constexpr const char* kLevelSelectionScene = "LevelSelection";
inline constexpr const char* kGamePlayScene = "GamePlay";
inline constexpr const char* kFreeModeScene = "FreeMode";
/// Loaded beside level 16 for its ending and made the active scene while the site camera shows it.
inline constexpr const char* kOilRefineryScene = "Oil Refinery";
inline constexpr std::array kLoadedScenes{kSplashScene, kMainMenuScene, kLevelSelectionScene, kGamePlayScene,
                                          kFreeModeScene, kOilRefineryScene};

}  // namespace gb
