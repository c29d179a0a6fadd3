/*
 * Turns a press into a scene load, either directly or through a delayed call by name; an empty
 * scene name ends in a warning instead of a load.
 */
#include "game/frontend/SceneLoader.hpp"

#include "engine/core/Debug.hpp"

namespace gb {

GB_REGISTER(SceneLoader)
    .Field(GB_MEMBER(sceneName))
    .Field(GB_MEMBER(loading))
    .Field(GB_MEMBER(delay))
    .Field(GB_MEMBER(additive))
    .Method(GB_MEMBER(LoadClicked))
    .Method(GB_MEMBER(LoadScene));

void SceneLoader::LoadClicked() {
    if (loading) loading->SetActive(true);
    // A zero or negative delay loads within this same call.
    if (delay > 0.0f) Invoke("LoadScene", delay);
    else LoadScene();
}

void SceneLoader::LoadScene() {
    if (sceneName.empty()) {
        Debug::Warning("SceneLoader on \"" + GetGameObject().name + "\" has no scene to load");
        return;
    }
    if (additive) Engine::Current().LoadSceneAdditive(sceneName);
    else Engine::Current().LoadScene(sceneName);
}

}  // namespace gb
