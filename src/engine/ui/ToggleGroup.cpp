/*
 * Finds members by searching the engine's toggles for those whose group points here, so no member
 * list is kept.
 */
#include "engine/ui/ToggleGroup.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/Toggle.hpp"

namespace gb {

void ToggleGroup::NotifyOn(Toggle& keep) {
    for (Toggle* t : Engine::Current().FindObjectsOfType<Toggle>(true)) {
        if (t != &keep && t->group.Get() == this && t->IsOn()) t->SetIsOn(false);
    }
}

GB_REGISTER(ToggleGroup).Field(GB_MEMBER(allowSwitchOff));

}  // namespace gb
