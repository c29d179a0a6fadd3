#pragma once

#include <string>

#include "engine/core/Engine.hpp"

namespace gb {

/// A button's way to another scene: shows an optional loading panel and loads the named scene
/// after a delay (at once with no delay), in place of the current scenes or beside them.
class SceneLoader final : public Behaviour {
public:
    /// The scene to load ("LevelSelection", "MainMenu", ...).
    std::string sceneName;
    /// Loading panel shown while waiting; may be empty.
    Ref<GameObject> loading;
    /// Seconds between the press and the load.
    float delay = 0.0f;
    /// Load the scene beside the ones already loaded instead of replacing them.
    bool additive = false;

    /// Shows the loading panel and loads `sceneName` after `delay`.
    void LoadClicked();
    /// Loads `sceneName` now (called by name after the delay).
    void LoadScene();
};

}  // namespace gb
