#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

namespace gb {

/// The user interface's notion of the currently selected object: the last button or toggle the
/// player pressed. Class-wide; a scene may also carry an EventSystem object, which has no state
/// of its own.
class EventSystem final : public Component {
public:
    /// The selected object, empty when none or when it has been destroyed.
    static Ref<GameObject> CurrentSelected();
    static void SetSelected(GameObject* object);
};

}  // namespace gb
