#include "game/machines/HydraulicRam.hpp"

#include <algorithm>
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
    if (GameObject* part = rod.Get()) {
        // The rod's inner end never passes the base pin: with the pins closer than the rod is
        // long it reaches past the tip pin instead, inside the barrel, rather than through the
        // machine below the ram.
        const float length = part->GetTransform().LossyScale().y;
        StandAlong(*part, a + direction * std::max(distance, length), -direction);
    }
    const float shares = float(stages.size() + 1);
    for (size_t k = 0; k < stages.size(); ++k) {
        GameObject* part = stages[k].Get();
        if (!part) continue;
        const float stroke = std::max(0.0f, distance - part->GetTransform().LossyScale().y);
        StandAlong(*part, a + direction * (stroke * float(k + 1) / shares), direction);
    }
    placedAt = Transform::Observe();
}

GB_REGISTER(HydraulicRam)
    .Field(GB_MEMBER(base))
    .Field(GB_MEMBER(tip))
    .Field(GB_MEMBER(barrel))
    .Field(GB_MEMBER(rod))
    .Field(GB_MEMBER(stages))
    .Method(GB_MEMBER(Place));

}  // namespace gb
