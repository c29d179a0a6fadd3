#include "engine/ui/ActionControl.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/ActionMap.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/KeyShortcut.hpp"
#include "engine/ui/PointerHoldTarget.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"

namespace gb {

namespace {

// Pointer id of key and pad holds, apart from the mouse (0), fingers (1 up) and GamepadBinding (-2).
constexpr int kActionPointer = -3;

/// Once per frame, after the input edges and before the frame steps, so the machines read the
/// channels the keys set in the same frame.
class ActionControlSystem final : public EngineSystem {
public:
    void BeginFrame() override {
        const float dt = Time::DeltaTime();
        for (ActionControl* c : Engine::Current().FindObjectsOfType<ActionControl>()) c->Step(dt);
    }
};

/// Presses (down) or lets go of (up) every pressable component of a control.
void Activate(GameObject& object, bool down) {
    const PointerEvent event{kActionPointer, Vec2(0.0f)};
    for (const auto& c : object.Components()) {
        if (!c->IsEnabled()) continue;
        if (auto* hold = dynamic_cast<PointerHoldTarget*>(c.get())) {
            down ? hold->OnPointerDown(event) : hold->OnPointerUp(event);
        } else if (auto* push = dynamic_cast<Button*>(c.get()); push && down) {
            push->Press();
        } else if (auto* toggle = dynamic_cast<Toggle*>(c.get()); toggle && down && toggle->IsUsable()) {
            toggle->SetIsOn(!toggle->IsOn());
        }
    }
}

}  // namespace

GB_REGISTER(ActionControl)
    .Field(GB_MEMBER(action))
    .Field(GB_MEMBER(rangeSeconds))
    .Field(GB_MEMBER(hint))
    .Field(GB_MEMBER(hintOnly));

void ActionControl::OnEnable() {
    Engine& engine = Engine::Current();
    if (!engine.GetSystem<ActionControlSystem>()) engine.AddSystem(std::make_unique<ActionControlSystem>());
    // A key already down when the control appears does not press it; only a new press does.
    inputDown = ActionMap::IsHeld(action, 0);
    hintDevice = -1;
    ShowHint();
}

void ActionControl::OnDisable() { Release(); }

void ActionControl::Release() {
    if (keyDrag) {
        keyDrag = false;
        if (auto* slider = GetComponent<Slider>()) slider->EndDrag();
    }
    if (held) {
        held = false;
        Activate(GetGameObject(), false);
    }
}

void ActionControl::Step(float dt) {
    const InputAction* a = ActionMap::Find(action);
    if (a && !hintOnly && a->kind == ActionKind::Axis) StepSlider(dt);
    else if (a && !hintOnly) StepButton();
    ShowHint();
}

void ActionControl::StepSlider(float dt) {
    auto* slider = GetComponent<Slider>();
    if (!slider) return;
    const int dir = int(ActionMap::IsHeld(action, 0)) - int(ActionMap::IsHeld(action, 1));
    if (dir == 0 || !slider->IsUsable()) {
        if (keyDrag) {
            keyDrag = false;
            slider->EndDrag();
        }
    } else if (keyDrag || !slider->IsDragging()) {  // a finger on the slider has it
        if (!keyDrag) slider->BeginDrag();
        keyDrag = slider->IsDragging();
        const float step = rangeSeconds > 0.0f ? dt / rangeSeconds : 1.0f;
        if (keyDrag) slider->Drag(slider->GetNormalizedValue() + float(dir) * step);
    }
    // A stick places the slider where it points, as the finger does; at rest it lets go once.
    const std::string& stick = ActionMap::GetPad(action, 0);
    if (stick.empty() || !ActionMap::GetPad(action, 1).empty() || keyDrag) return;
    float v = Input::PadAxis(stick);
    if (std::abs(v) <= ActionMap::kPadDeadZone) v = 0.0f;
    if (v == lastStick) return;
    lastStick = v;
    if (!slider->IsUsable() || slider->IsDragging()) return;
    if (v != 0.0f || stickActive) slider->SetNormalizedValue((v + 1.0f) * 0.5f);
    stickActive = v != 0.0f;
}

void ActionControl::StepButton() {
    const bool now = ActionMap::IsHeld(action, 0);
    const bool pressed = now && !inputDown;
    inputDown = now;
    // A dialog over the control takes the key; the control is not pressed.
    if (pressed && !KeyShortcut::IsCovered(GetGameObject())) {
        held = true;
        Activate(GetGameObject(), true);
    } else if (!now && held) {
        held = false;
        Activate(GetGameObject(), false);
    }
}

void ActionControl::ShowHint() {
    Text* text = hint.Get();
    if (!text) return;
    // The caption changes only with the device or the map: most frames it is left as it is.
    const int device = static_cast<int>(Input::LastDevice());
    if (device == hintDevice && ActionMap::Version() == hintVersion) return;
    hintDevice = device;
    hintVersion = ActionMap::Version();
    const std::string caption = ActionMap::Hint(action, Input::LastDevice());
    if (text->GetText() != caption) text->SetText(caption);
    const bool shown = !caption.empty();
    if (text->GetGameObject().IsActiveSelf() != shown) text->GetGameObject().SetActive(shown);
}

}  // namespace gb
