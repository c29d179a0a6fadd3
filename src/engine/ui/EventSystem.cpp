/*
 * Holds one selection for the whole process, cleared by the static reset so that it does not carry
 * over.
 */
#include "engine/ui/EventSystem.hpp"

#include "engine/core/StaticState.hpp"

namespace gb {
namespace {
Ref<GameObject> gSelected;
GB_STATIC_RESET([] { gSelected = nullptr; });
}  // namespace

Ref<GameObject> EventSystem::CurrentSelected() { return gSelected; }
void EventSystem::SetSelected(GameObject* object) { gSelected = object; }

GB_REGISTER(EventSystem);

}  // namespace gb
