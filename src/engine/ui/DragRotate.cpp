#include "engine/ui/DragRotate.hpp"

#include "engine/core/Reflection.hpp"
#include "engine/core/Transform.hpp"

namespace gb {

void DragRotate::OnPointerDown(const PointerEvent& e) {
    if (IsHeld()) return;
    pointer = e.pointerId;
    lastX = e.position.x;
}

void DragRotate::OnPointerMove(const PointerEvent& e) {
    if (e.pointerId != pointer) return;
    const float dx = e.position.x - lastX;
    lastX = e.position.x;
    // A positive yaw turns forward toward right: the side facing the player moves right with
    // the finger.
    if (target) target->GetTransform().Rotate(Vec3(0.0f, -dx * degreesPerPixel, 0.0f));
}

void DragRotate::OnPointerUp(const PointerEvent& e) {
    if (e.pointerId == pointer) pointer = -1;
}

GB_REGISTER(DragRotate)
    .Base<PointerHoldTarget>()
    .Field(GB_MEMBER(target))
    .Field(GB_MEMBER(degreesPerPixel));

}  // namespace gb
