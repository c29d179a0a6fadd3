#include "game/core/LevelsHandlerScript.hpp"

#include <fmt/format.h>

#include "engine/core/Debug.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/vehicle/VehicleController.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/core/StoredKeys.hpp"
#include "game/machines/MachineCamera.hpp"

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
    copy.object->SetActive(true);
    // However the level was chosen (the level screen, the command line, the driver), one without
    // a machine would play as an empty world until its time ran out: it is a broken file.
    Engine& engine = Engine::Current();
    if (!engine.FindObjectOfType<VehicleController>(true) && !engine.FindObjectOfType<MachineCamera>(true)) {
        engine.ReportLoadError(fmt::format("levels/{}.json: level {} has no machine to drive or work "
                                           "(no VehicleController or MachineCamera in it)",
                                           Levels[index].name, currentLevel));
    }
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
