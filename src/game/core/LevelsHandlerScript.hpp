#pragma once

#include <vector>

#include "engine/core/Engine.hpp"

namespace gb {

/// The level loader of the gameplay scene: copies the template of the stored level into the
/// scene when it is created.
class LevelsHandlerScript final : public Behaviour {
public:
    /// The level templates, indexed by level number − 1.
    std::vector<Prefab> Levels;

    void Awake() override;
    /// Shows the hub's park bar only when the copied level has a park target.
    void Start() override;

    /// Hides every direct child of the loader's own object.
    void InitializeLevels();

    /// The stored level number read at creation.
    int CurrentLevel() const { return currentLevel; }
    /// The copy of the level template, if one was made.
    GameObject* LoadedLevel() const { return loaded.Get(); }

private:
    int currentLevel = 0;
    Ref<GameObject> loaded;
};

}  // namespace gb
