#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/ui/PointerHoldTarget.hpp"

namespace gb {

/// An area of the interface that turns a 3D object when dragged across (the garage's
/// turntable): a finger or the mouse moved sideways by one reference pixel turns `target`
/// about its own up axis by `degreesPerPixel`; the side toward a camera looking along +z follows
/// the finger.
/// One pointer turns it at a time; others landing on the area meanwhile are ignored.
class DragRotate final : public PointerHoldTarget {
public:
    Ref<GameObject> target;         ///< the object turned
    float degreesPerPixel = 0.4f;   ///< degrees per reference pixel of sideways travel

    /// Whether a pointer is turning it now.
    bool IsHeld() const { return pointer >= 0; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerMove(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDisable() override { pointer = -1; }

private:
    int pointer = -1;
    float lastX = 0.0f;
};

}  // namespace gb
