#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// A pop-in effect: the object grows from nothing to its full size after a wait.
class AnimateLevel final : public Behaviour {
public:
    float waitTime = 0.0f;  ///< seconds before the pop-in starts
    float upVal = 0.5f;     ///< seconds the pop-in lasts

    void Start() override;

    /// Grows `obj` linearly from scale 0 to 1 over `seconds`, one step per frame; the last step
    /// is the last frame at which the elapsed time is still within `seconds`, and the object ends
    /// at full size.
    static Sequence Grow(Ref<GameObject> obj, float seconds);

private:
    Sequence PopIn();
};

}  // namespace gb
