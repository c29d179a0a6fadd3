/*
 * Puts the objective text of the stored level on a label. Start reads the level number from the
 * preferences and hands its zero-based index to ShowObjectiveText, which gets the text through
 * LevelObjective. ShowObjectiveTextSecond repeats this with the number Start kept, so a level
 * number stored later does not change what it shows.
 */
#include "game/core/ObjectivePanelScript.hpp"

#include <limits>

#include "engine/core/Debug.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/LevelObjective.hpp"
#include "game/core/StoredKeys.hpp"

namespace gb {

Ref<ObjectivePanelScript> ObjectivePanelScript::instance;
GB_STATIC_RESET([] { ObjectivePanelScript::instance = nullptr; });

void ObjectivePanelScript::Start() {
    instance = this;
    curentLevel = PlayerPrefs::GetInt(StoredKeys::kCurrentLevel);
    ShowObjectiveText(ZeroBasedLevel(curentLevel));
}

void ObjectivePanelScript::ShowObjectiveText(int no) {
    // Comes before the checks, so the panel opens even when the index is refused and the label
    // keeps its old text.
    if (objectiveDial) objectiveDial->SetActive(true);
    // Only a level with a file has a text; any other number leaves the label as it is.
    if (no < 0 || no == std::numeric_limits<int>::max() || !Engine::HasCurrent()) return;
    std::string error;
    // The highest integer was refused above because no + 1 would overflow here.
    const std::string text = LevelObjective::Read(Engine::Current().Content(), no + 1, &error);
    if (text.empty()) {
        Debug::Warning("objective panel: " + error);
        return;
    }
    if (ObjectiveText) ObjectiveText->SetText(text);
}

void ObjectivePanelScript::ShowObjectiveTextSecond(int /*no*/) { ShowObjectiveText(ZeroBasedLevel(curentLevel)); }

GB_REGISTER(ObjectivePanelScript)
    .Field(GB_MEMBER(objectiveDial))
    .Field(GB_MEMBER(ObjectiveText))
    .Method(GB_MEMBER(ShowObjectiveText))
    .Method(GB_MEMBER(ShowObjectiveTextSecond));

}  // namespace gb
