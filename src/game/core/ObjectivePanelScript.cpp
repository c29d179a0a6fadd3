/*
 * Looks up the objective sentence of the stored level and writes it to the panel's label. Awake
 * copies the fixed table into ObjTexts, which ShowObjectiveText checks against and indexes, so it
 * has to run before Start, which reads the level number from PlayerPrefs and shows its text.
 * Levels are stored from 1 while the table counts from 0; ZeroBasedLevel bridges the two on both
 * paths into ShowObjectiveText made here.
 */
#include "game/core/ObjectivePanelScript.hpp"

#include "engine/core/StaticState.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/StoredKeys.hpp"

namespace gb {

Ref<ObjectivePanelScript> ObjectivePanelScript::instance;
GB_STATIC_RESET([] { ObjectivePanelScript::instance = nullptr; });

const std::vector<std::string>& ObjectivePanelScript::ObjectiveTexts() {
    // Built on the first call and shared afterwards. Position alone ties a text to its level, so
    // inserting or removing a line shifts every later level; the repeated sentences are separate
    // levels (index 18 is level 19, index 21 is level 22) and must stay.
    static const std::vector<std::string> texts = {
        "Using hook crane load tanker on transport truck",
        "Using hook crane load gas stations on truck",
        "Drive transport truck to construction site",
        "Using crane dump the truck with sand",
        "Unload truck with sand on the construction site",
        "Using a road roller, flat the area",
        "Throw concrete on constructed road ",
        "Using road roller plane concrete on the road ",
        "Using hook crane load gas stations on construction site",
        "Drive truck with factory base to the position",
        "Using hook crane place the gas pipes for refinery construction",
        "Using forklifter place construction material on truck",
        "Drive transport truck with construction materials to construction side",
        "Drive Beuer truck to drill the area",
        "Using hook crane load oil pump on truck",
        "Drive transport truck with oil pump to the position",
        "Using oil pump dig the area",
        "Drive oil tanker to position and fill with oil",
        "Load tanker on transport truck",
        "Drive transport truck with tanker and fill with oil",
        "Use a tower crane to drill the area",
        "Load tanker on transport truck",
        "Drive transport truck with tanker and fill with oil",
        "Drive Beuer truck to drill the area",
        "Using oil pump dig the area",
        "Drive oil tanker to position and fill with oil",
    };
    return texts;
}

void ObjectivePanelScript::Awake() { ObjTexts = ObjectiveTexts(); }

void ObjectivePanelScript::Start() {
    instance = this;
    curentLevel = PlayerPrefs::GetInt(StoredKeys::kCurrentLevel);
    // A stored 1 becomes index 0, the first text; a stored 0 becomes -1, which opens the panel
    // without changing the label.
    ShowObjectiveText(ZeroBasedLevel(curentLevel));
}

void ObjectivePanelScript::ShowObjectiveText(int no) {
    // Comes before the range check, so the panel opens even for a number that has no text.
    if (objectiveDial) objectiveDial->SetActive(true);
    // Only levels 1 to 26 have a text; any other number leaves the label as it is.
    if (no < 0 || no >= static_cast<int>(ObjTexts.size())) return;
    if (ObjectiveText) ObjectiveText->SetText(ObjTexts[no]);
}

// Uses the level read in Start rather than the store, so a level number saved since then does not
// change what is shown.
void ObjectivePanelScript::ShowObjectiveTextSecond(int /*no*/) { ShowObjectiveText(ZeroBasedLevel(curentLevel)); }

GB_REGISTER(ObjectivePanelScript)
    .Field(GB_MEMBER(objectiveDial))
    .Field(GB_MEMBER(ObjectiveText))
    .Method(GB_MEMBER(ShowObjectiveText))
    .Method(GB_MEMBER(ShowObjectiveTextSecond));

}  // namespace gb
