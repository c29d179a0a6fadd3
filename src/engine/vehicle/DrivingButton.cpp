/*
 * Registers the button type for reflection and scans the current engine's buttons for one with a
 * given role.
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
    DrivingButton* inactive = nullptr;
    // Passing true brings in inactive buttons too, which the fallback below depends on.
    for (DrivingButton* b : Engine::Current().FindObjectsOfType<DrivingButton>(true)) {
        if (b->role != role) continue;
        if (b->IsActiveAndEnabled()) return b;
        if (!inactive) inactive = b;
    }
    return inactive;
}

}  // namespace gb
