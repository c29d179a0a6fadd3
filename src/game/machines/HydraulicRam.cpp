#include "game/machines/HydraulicRam.hpp"

#include <cmath>

namespace gb {

namespace {

// Stands `part` on `from`, its local y along `direction` (a unit vector).
void StandAlong(GameObject& part, const Vec3& from, const Vec3& direction) {
    Transform& t = part.GetTransform();
    const float length = t.LossyScale().y;
    // LookRotation turns +z toward the direction; a pitch of 90 degrees first brings +y onto +z.
    const Vec3 up = std::abs(direction.y) > 0.99f ? math::kForward : math::kUp;
    const Quat turn = math::LookRotation(direction, up) * math::FromEuler(Vec3(90.0f, 0.0f, 0.0f));
    t.SetPositionAndRotation(from + direction * (0.5f * length), turn);
}

}  // namespace

void HydraulicRam::LateUpdate() {
    const GameObject* from = base.Get();
    const GameObject* to = tip.Get();
    if (!from || !to) return;
    // A parked arm costs nothing: the pins' chains are unchanged since the last placement.
    if (placedAt != 0 && from->GetTransform().ChainStamp() <= placedAt && to->GetTransform().ChainStamp() <= placedAt) return;
    Place();
}

void HydraulicRam::Place() {
    GameObject* from = base.Get();
    GameObject* to = tip.Get();
    if (!from || !to) return;
    const Vec3 a = from->GetTransform().Position();
    const Vec3 b = to->GetTransform().Position();
    const Vec3 span = b - a;
    const float distance = glm::length(span);
    if (distance < 1e-4f) return;
    const Vec3 direction = span / distance;
    if (GameObject* part = barrel.Get()) StandAlong(*part, a, direction);
    if (GameObject* part = rod.Get()) StandAlong(*part, b, -direction);
    placedAt = Transform::Observe();
}

GB_REGISTER(HydraulicRam)
    .Field(GB_MEMBER(base))
    .Field(GB_MEMBER(tip))
    .Field(GB_MEMBER(barrel))
    .Field(GB_MEMBER(rod))
    .Method(GB_MEMBER(Place));

}  // namespace gb
