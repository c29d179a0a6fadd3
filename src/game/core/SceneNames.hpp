#pragma once

#include <array>

namespace gb {

/// The scenes the game loads by name; `groundbreak validate` checks that each one exists.
inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kMainMenuScene = "MainMenu";
inline constexpr const char* kLevelSelectionScene = "LevelSelection";
inline constexpr const char* kGamePlayScene = "GamePlay";
inline constexpr const char* kFreeModeScene = "FreeMode";
inline constexpr std::array kLoadedScenes{kSplashScene, kMainMenuScene, kLevelSelectionScene, kGamePlayScene,
                                          kFreeModeScene};

}  // namespace gb
