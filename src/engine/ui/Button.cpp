#include "engine/ui/Button.hpp"

#include "engine/ui/EventSystem.hpp"

namespace gb {

bool Button::Press() {
    if (!IsUsable()) return false;
    // Handlers read the selected object (the level buttons parse its name), so select first.
    EventSystem::SetSelected(&GetGameObject());
    RunBindings(onClick);
    const auto handlers = listeners;
    for (const auto& h : handlers) h();
    return true;
}

GB_REGISTER(Button).Base<Selectable>().Field(GB_MEMBER(onClick));

}  // namespace gb
