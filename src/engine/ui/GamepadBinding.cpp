/*
 * Passes gamepad input to the on-screen controls bound to it by name. Button edges go to the hold
 * targets, buttons and toggles on the binding's own object, while axis values are mapped onto its
 * slider. Both paths look up the shown bindings afresh on each call, so nothing is remembered
 * between a press and its release.
 */
#include "engine/ui/GamepadBinding.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/KeyShortcut.hpp"
#include "engine/ui/PointerHoldTarget.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"

namespace gb {

namespace {

// Pointer id of gamepad holds, apart from the mouse (0) and fingers (1 up).
constexpr int kGamepadPointer = -2;

std::vector<GamepadBinding*> Shown() {
    std::vector<GamepadBinding*> out;
    if (!Engine::HasCurrent()) return out;
    for (GamepadBinding* b : Engine::Current().FindObjectsOfType<GamepadBinding>()) {
        if (b->IsActiveAndEnabled()) out.push_back(b);
    }
    return out;
}

}  // namespace

int GamepadBinding::ButtonChanged(std::string_view name, bool down) {
    int acted = 0;
    for (GamepadBinding* b : Shown()) {
        if (b->button.empty() || b->button != name) continue;
        GameObject& object = b->GetGameObject();
        // A panel over the control takes the press; letting go still ends a hold begun before it.
        if (down && KeyShortcut::IsCovered(object)) continue;
        const PointerEvent event{kGamepadPointer, Vec2(0.0f)};
        bool any = false;
        for (const auto& c : object.Components()) {
            if (!c->IsEnabled()) continue;
            if (auto* hold = dynamic_cast<PointerHoldTarget*>(c.get())) {
                down ? hold->OnPointerDown(event) : hold->OnPointerUp(event);
                any = true;
            } else if (auto* push = dynamic_cast<Button*>(c.get()); push && down) {
                // Press stands left of the || so that it runs even when an earlier component has
                // already acted.
                any = push->Press() || any;
            } else if (auto* toggle = dynamic_cast<Toggle*>(c.get()); toggle && down) {
                toggle->SetIsOn(!toggle->IsOn());
                any = true;
            }
        }
        // An object counts once, however many of its components acted.
        acted += any ? 1 : 0;
    }
    return acted;
}

int GamepadBinding::AxisChanged(std::string_view name, float value) {
    // NaN would pass through the clamp below and reach the slider.
    if (!std::isfinite(value)) return 0;
    int acted = 0;
    for (GamepadBinding* b : Shown()) {
        if (b->axis.empty() || b->axis != name) continue;
        auto* slider = b->GetComponent<Slider>();
        if (!slider || !slider->IsUsable()) continue;
        float v = std::clamp(value, -1.0f, 1.0f);
        // Travel past the dead zone is not rescaled: with 0.15, an input of 0.15 gives the middle,
        // 0.5, while 0.2 gives 0.6.
        if (std::abs(v) <= b->deadZone) v = 0.0f;
        slider->SetNormalizedValue((v + 1.0f) * 0.5f);
        ++acted;
    }
    return acted;
}

GB_REGISTER(GamepadBinding).Field(GB_MEMBER(button)).Field(GB_MEMBER(axis)).Field(GB_MEMBER(deadZone));

}  // namespace gb
