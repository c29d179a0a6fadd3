#include "engine/vehicle/SteeringWheel.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.hpp"
#include "engine/core/Reflection.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/RectTransform.hpp"

namespace gb {

float SteeringWheel::Bearing(const Vec2& point) const {
    const UiRect r = RectTransform::ComputeRect(GetGameObject());
    const Vec2 d = point - r.Center();
    // Reference pixels have y down: straight up is (0, −1), clockwise toward +x.
    return glm::degrees(std::atan2(d.x, -d.y));
}

void SteeringWheel::OnPointerDown(const PointerEvent& e) {
    if (held) return;  // one finger turns the wheel
    held = true;
    pointer = e.pointerId;
    lastBearing = Bearing(e.position);
}

void SteeringWheel::OnPointerMove(const PointerEvent& e) {
    if (!held || e.pointerId != pointer) return;
    const float bearing = Bearing(e.position);
    // The short way round from the last place, so a drag past the bottom keeps turning.
    float delta = std::fmod(bearing - lastBearing + 540.0f, 360.0f) - 180.0f;
    lastBearing = bearing;
    angle = std::clamp(angle + delta, -maxAngle, maxAngle);
    Publish();
}

void SteeringWheel::OnPointerUp(const PointerEvent& e) {
    if (e.pointerId == pointer) held = false;
}

void SteeringWheel::Update() {
    if (!held) angle = math::MoveTowards(angle, 0.0f, returnSpeed * Time::UnscaledDeltaTime());
    Publish();
}

void SteeringWheel::OnDisable() {
    held = false;
    angle = 0.0f;
    Publish();
}

void SteeringWheel::Publish() {
    if (knob) {
        const float a = glm::radians(angle);
        knob->GetTransform().SetLocalPosition(Vec3(knobRadius * std::sin(a), knobRadius * std::cos(a), 0.0f));
    }
    // Once back in the middle the wheel stops writing, so a gamepad stick can steer.
    if (angle == 0.0f && centred) return;
    centred = angle == 0.0f;
    Input::SetSteeringAxis(maxAngle > 0.0f ? angle / maxAngle : 0.0f);
}

GB_REGISTER(SteeringWheel)
    .Field(GB_MEMBER(maxAngle))
    .Field(GB_MEMBER(returnSpeed))
    .Field(GB_MEMBER(knob))
    .Field(GB_MEMBER(knobRadius));

}  // namespace gb
