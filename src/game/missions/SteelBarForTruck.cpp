/*
 * Adds a settling phase to the shared placement. The base fills the bar and calls Place, which
 * here counts the bar, frees the hook, takes the marker's x and z as the target and destroys the
 * marker. From then on Update moves and turns the bar.
 */
#include "game/missions/SteelBarForTruck.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/core/ObjectsManager.hpp"
#include "game/machines/SliderHandler.hpp"

namespace gb {

namespace {
// Brings 270 degrees to -90, so an angle that already matches NewRotation is not seen as a full
// turn away. Expects input up to 360.
float Wrap180(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

// Turns `current` toward `target` by at most `maxRadians` of angle and changes its length by
// at most `maxLength`, as a direction and a magnitude.
Vec3 RotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxLength) {
    const float a = glm::length(current);
    const float b = glm::length(target);
    // A vector of almost no length has no direction to turn, so it moves in a straight line.
    if (a < 1e-6f || b < 1e-6f) return math::MoveTowards(current, target, maxLength);
    const Vec3 from = current / a;
    const Vec3 to = target / b;
    const float angle = std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f));
    const float length = math::MoveTowards(a, b, maxLength);
    if (angle <= maxRadians) return to * length;
    Vec3 axis = glm::cross(from, to);
    // Opposite vectors give no cross product; any perpendicular axis serves, built from x unless
    // the vector lies close to x.
    if (glm::length(axis) < 1e-6f) axis = std::fabs(from.x) < 0.9f ? glm::cross(from, Vec3(1, 0, 0)) : glm::cross(from, Vec3(0, 1, 0));
    const Vec3 turned = glm::angleAxis(maxRadians, glm::normalize(axis)) * from;
    return turned * length;
}
}  // namespace

void SteelBarForTruck::Update() {
    SteelBarPlacement::Update();
    if (!movetoPosition) return;
    Transform& t = GetTransform();
    const float dt = Time::DeltaTime();
    // Two moves add up: at 10 units away and dt 0.02 the blend covers 0.2 and the capped slide
    // another 0.08. The slide makes the bar arrive instead of only creeping closer.
    const Vec3 p = glm::mix(t.Position(), newPosition, std::clamp(dt, 0.0f, 1.0f));
    t.SetPosition(math::MoveTowards(p, newPosition, kSlideSpeed * dt));
    Vec3 euler = t.LocalEulerAngles();
    euler.x = Wrap180(euler.x);
    euler.y = Wrap180(euler.y);
    t.SetLocalEulerAngles(RotateTowards(euler, NewRotation, kTurnSpeed * dt, 1.0f));
}

void SteelBarForTruck::OnTriggerStay(Collider& other) {
    // Without this check, another marker would start the objective bar filling again.
    if (!movetoPosition) SteelBarPlacement::OnTriggerStay(other);
}

void SteelBarForTruck::Place(GameObject& slot) {
    // The crane runs back as if its sliders were held.
    SliderHandler::Slider10Val = -1.0f;
    SliderHandler::Slider11Val = -1.0f;
    SliderHandler::Slider13Val = 1.0f;
    GamePlayScript* hub = GamePlayScript::instance.Get();
    if (hub) hub->CheckCount();
    Transform& t = GetTransform();
    t.SetParent(&slot.GetTransform(), true);
    movetoPosition = true;
    const Vec3 marker = slot.GetTransform().Position();
    newPosition.x = marker.x;
    newPosition.z = marker.z;
    ReleaseBody();
    filler->SetFillAmount(0.0f);
    ispark = false;
    ClearSlot(slot);
    if (hub) hub->SteelBarConnect = false;
    if (ObjectsManager* objects = ObjectsManager::instance.Get()) objects->ShowText();
    // Detached before the slot is destroyed, or the bar would go with it.
    t.SetParent(nullptr, true);
    Engine::Current().Destroy(slot);
}

GB_REGISTER(SteelBarForTruck)
    .Base<SteelBarPlacement>()
    .Field(GB_MEMBER(NewRotation))
    .Field(GB_MEMBER(newPosition));

}  // namespace gb
