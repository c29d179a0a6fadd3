/*
 * Converts lengths between the reference resolution and the current screen by proportion, each
 * axis on its own, and switches groups of objects or their colliders.
 */
#include "game/monetisation/AppController_GP.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/ui/Screen.hpp"

namespace gb {

// On a screen 1920 pixels wide, 128 is 10 percent of 1280 and gives 192; getRWidth turns 192 back
// into 128.
float AppController_GP::getMWidth(float w) { return w * 100.0f / kReferenceWidth / 100.0f * float(Screen::Width()); }
float AppController_GP::getMHeight(float h) { return h * 100.0f / kReferenceHeight / 100.0f * float(Screen::Height()); }
float AppController_GP::getRWidth(float w) { return w * 100.0f / float(Screen::Width()) / 100.0f * kReferenceWidth; }
float AppController_GP::getRHeight(float h) { return h * 100.0f / float(Screen::Height()) / 100.0f * kReferenceHeight; }

void AppController_GP::ButtonsOff(const std::vector<Ref<GameObject>>& list, bool on) {
    for (const Ref<GameObject>& object : list) {
        if (object) object->SetActive(on);
    }
}

void AppController_GP::CollidersOff(const std::vector<Ref<GameObject>>& list, bool on) {
    for (const Ref<GameObject>& object : list) {
        if (!object) continue;
        // An object without a collider is left as it is.
        if (Collider* shape = object->GetComponent<Collider>()) shape->SetEnabled(on);
    }
}

}  // namespace gb
