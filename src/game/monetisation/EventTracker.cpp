#include "game/monetisation/EventTracker.hpp"

#include "engine/core/Reflection.hpp"
#include "engine/core/StaticState.hpp"

namespace gb {

Ref<EventTracker> EventTracker::instance;
GB_STATIC_RESET([] { EventTracker::instance = nullptr; });

// A later copy leaves the registration alone: clearing it would let the copy after it register
// a second kept tracker, and one more every other scene load.
void EventTracker::Start() {
    if (instance && instance.Get() != this) {
        Engine::Current().Destroy(GetGameObject());
        return;
    }
    instance = this;
    Engine::Current().DontDestroyOnLoad(GetGameObject());
}

void EventTracker::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

GB_REGISTER(EventTracker);

}  // namespace gb
