/*
 * Holds an on/off state and passes changes on to its group and bindings; a player's Press that is
 * accepted goes through SetIsOn.
 */
#include "engine/ui/Toggle.hpp"

#include "engine/ui/EventSystem.hpp"
#include "engine/ui/ToggleGroup.hpp"

namespace gb {

void Toggle::SetIsOn(bool value) {
    if (value == isOn) return;
    isOn = value;
    if (isOn) {
        // Runs after isOn is set and before this toggle's own bindings, which therefore find the
        // others already told to switch off.
        if (ToggleGroup* g = group.Get()) g->NotifyOn(*this);
    }
    RunValueBindings(onValueChanged, isOn, ArgKind::Bool);
}

bool Toggle::Press() {
    if (!IsUsable()) return false;
    EventSystem::SetSelected(&GetGameObject());
    if (isOn) {
        ToggleGroup* g = group.Get();
        if (g && !g->allowSwitchOff) return true;  // the last one on stays on
    }
    SetIsOn(!isOn);
    return true;
}

GB_REGISTER(Toggle)
    .Base<Selectable>()
    .Field("isOn", Toggle::IsOnField())
    .Field(GB_MEMBER(group))
    .Field(GB_MEMBER(onValueChanged))
    .Method(GB_MEMBER(SetIsOn));

}  // namespace gb
