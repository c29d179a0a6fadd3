#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"

namespace gb {

/// Shows or hides an optional scene object; a missing one skips the step.
inline void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

/// Plays or stops the sound manager's looping drill noise, when there is a sound manager.
void SetDrillSound(bool playing);
/// Plays or stops the sound manager's looping cutter noise, when there is a sound manager.
void SetCutterSound(bool playing);

/// Makes a press of the hub's `button` (an object with a Button) call `method` of `owner`, for
/// a machine whose button lives on the hub canvas while the machine comes with the level. The
/// call is made only while `owner` is alive, active and enabled, so a removed or switched-off
/// machine ignores the button. A missing button is skipped.
template <class T>
void BindHubButton(const Ref<GameObject>& button, T& owner, void (T::*method)()) {
    Button* b = button ? button->GetComponent<Button>() : nullptr;
    if (!b) return;
    b->AddListener([target = Ref<T>(&owner), method] {
        if (T* t = target.Get(); t && t->IsActiveAndEnabled()) (t->*method)();
    });
}

}  // namespace gb
