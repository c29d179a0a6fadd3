/*
 * Registers the button for reflection and finds one by role among the current engine's objects,
 * hidden ones included.
 */
#include "engine/vehicle/DrivingButton.hpp"

#include "engine/core/Engine.hpp"

namespace gb {

GB_REGISTER(DrivingButton)
    .Base<PointerHoldTarget>()
    .Field(GB_MEMBER(role))
    .Method(GB_MEMBER(SetPressed));

DrivingButton* DrivingButton::Find(DrivingButtonRole role) {
    if (!Engine::HasCurrent()) return nullptr;
    DrivingButton *active = nullptr, *inactive = nullptr;
    Engine::Current().ForEachObjectOfType<DrivingButton>(
        [&](DrivingButton& b) {
            if (b.role != role) return true;
            if (b.IsActiveAndEnabled()) {
                active = &b;
                return false;
            }
            // Only the first hidden match is kept, and the walk goes on because a later active
            // button still wins.
            if (!inactive) inactive = &b;
            return true;
        },
        true);
    return active ? active : inactive;
}

}  // namespace gb
