#include "game/core/ObjectivePanelScript.hpp"

#include "engine/core/StaticState.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/StoredKeys.hpp"

namespace gb {

Ref<ObjectivePanelScript> ObjectivePanelScript::instance;
GB_STATIC_RESET([] { ObjectivePanelScript::instance = nullptr; });

const std::vector<std::string>& ObjectivePanelScript::ObjectiveTexts() {
    static const std::vector<std::string> texts = {
        "Use the hook crane to load the tanker on the transport truck",
        "Use the hook crane to load the gas stations on the truck",
        "Drive the transport truck to the construction site",
        "Use the crane to fill the dump truck with sand",
        "Unload the truck's sand on the construction site",
        "Use the road roller to flatten the area",
        "Pour concrete on the road under construction",
        "Use the road roller to level the concrete on the road",
        "Use the hook crane to set the gas station on the construction site",
        "Drive the truck with the factory base to its position",
        "Use the hook crane to place the gas pipes for the refinery",
        "Use the forklift to load the construction materials on the truck",
        "Drive the transport truck with the construction materials to the construction site",
        "Drive the drilling rig to the site and drill the area",
        "Use the hook crane to load the oil pump on the truck",
        "Drive the transport truck with the oil pump to its position",
        "Use the oil pump to pump oil from the well",
        "Drive the oil tanker to its position and fill it with oil",
        "Load the tanker on the transport truck",
        "Drive the transport truck with the tank and fill it with oil",
        "Use the tower crane to drill the area",
        "Load the tanker on the transport truck",
        "Drive the transport truck with the tank and fill it with oil",
        "Drive the drilling rig to the site and drill the area",
        "Use the oil pump to pump oil from the well",
        "Drive the oil tanker to its position and fill it with oil",
    };
    return texts;
}

void ObjectivePanelScript::Awake() { ObjTexts = ObjectiveTexts(); }

void ObjectivePanelScript::Start() {
    instance = this;
    curentLevel = PlayerPrefs::GetInt(StoredKeys::kCurrentLevel);
    ShowObjectiveText(ZeroBasedLevel(curentLevel));
}

void ObjectivePanelScript::ShowObjectiveText(int no) {
    if (objectiveDial) objectiveDial->SetActive(true);
    // Only levels 1 to 26 have a text; any other number leaves the label as it is.
    if (no < 0 || no >= static_cast<int>(ObjTexts.size())) return;
    if (ObjectiveText) ObjectiveText->SetText(ObjTexts[no]);
}

void ObjectivePanelScript::ShowObjectiveTextSecond(int /*no*/) { ShowObjectiveText(ZeroBasedLevel(curentLevel)); }

GB_REGISTER(ObjectivePanelScript)
    .Field(GB_MEMBER(objectiveDial))
    .Field(GB_MEMBER(ObjectiveText))
    .Method(GB_MEMBER(ShowObjectiveText))
    .Method(GB_MEMBER(ShowObjectiveTextSecond));

}  // namespace gb
