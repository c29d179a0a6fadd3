#pragma once

#include "engine/core/Reflection.hpp"
#include "engine/ui/PointerHoldTarget.hpp"

namespace gb {

/// What an on-screen driving button does.
enum class DrivingButtonRole { Throttle, Brake, Left, Right };
GB_ENUM(DrivingButtonRole, {"Throttle", DrivingButtonRole::Throttle}, {"Brake", DrivingButtonRole::Brake},
        {"Left", DrivingButtonRole::Left}, {"Right", DrivingButtonRole::Right});

/// An on-screen driving button: held down by a pointer (or pressed by the keyboard mapper), read
/// by the driving controller as throttle, brake / reverse, steer left or steer right.
class DrivingButton final : public PointerHoldTarget {
public:
    DrivingButtonRole role = DrivingButtonRole::Throttle;

    bool IsPressed() const { return pressed; }
    /// Presses or releases the button; a hidden (inactive or disabled) button stays released.
    void SetPressed(bool value) { pressed = value && IsActiveAndEnabled(); }

    /// Held while any finger that went down on it is still down: a thumb slid onto it beside
    /// another and lifted again leaves it held.
    void OnPointerDown(const PointerEvent&) override {
        ++holds;
        SetPressed(true);
    }
    void OnPointerUp(const PointerEvent&) override {
        if (holds > 0 && --holds > 0) return;
        pressed = false;
    }
    /// Hiding the controls releases the button, so a throttle held at that moment (by a pointer
    /// or a key whose release the hidden key mapper never sees) does not stay on.
    void OnDisable() override {
        pressed = false;
        holds = 0;
    }

    /// The first button with this role in load order: an active one if there is one, else an
    /// inactive one; nullptr when the scene has none.
    static DrivingButton* Find(DrivingButtonRole role);

private:
    bool pressed = false;
    int holds = 0;  // pointers down on it
};

}  // namespace gb
