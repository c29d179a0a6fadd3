/*
 * Awake turns the stored level number into an index, instantiates that template and keeps the
 * copy; Start then hands the copy, or null if none was made, to the gameplay hub.
 */
#include "game/core/LevelsHandlerScript.hpp"

#include "engine/core/Debug.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/core/StoredKeys.hpp"

namespace gb {

void LevelsHandlerScript::Awake() {
    currentLevel = PlayerPrefs::GetInt(StoredKeys::kCurrentLevel);
    const int index = ZeroBasedLevel(currentLevel);
    // Level selection only stores levels that exist; a number outside the list loads nothing
    // instead of reading past it.
    if (index < 0 || index >= static_cast<int>(Levels.size()) || Levels[index].IsEmpty()) {
        Debug::Warning("LevelsHandlerScript: no template for level " + std::to_string(currentLevel));
        return;
    }
    BuildResult copy = Engine::Current().Instantiate(Levels[index]);
    if (!copy) {
        Engine::Current().ReportLoadError(copy.error);
        return;
    }
    loaded = copy.object;
    // Activated explicitly, so a template stored inactive still shows up in the scene.
    copy.object->SetActive(true);
}

void LevelsHandlerScript::Start() {
    // Done in Start rather than Awake because the hub sets `instance` at its own creation, which
    // may follow this Awake; a null level hides the bar.
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) hub->ShowParkBarFor(loaded.Get());
}

void LevelsHandlerScript::InitializeLevels() {
    for (Transform* child : GetTransform().Children()) child->GetGameObject().SetActive(false);
}

GB_REGISTER(LevelsHandlerScript)
    .Field(GB_MEMBER(Levels))
    .Method(GB_MEMBER(InitializeLevels));

}  // namespace gb
