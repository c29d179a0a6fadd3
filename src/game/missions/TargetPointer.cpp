#include "game/missions/TargetPointer.hpp"

#include <glm/geometric.hpp>

#include "game/core/GamePlayScript.hpp"
#include "game/missions/RadarScript.hpp"

namespace gb {

void TargetPointer::LateUpdate() {
    GameObject* shape = arrow.Get();
    if (!shape) return;
    const RadarScript* radar = RadarScript::instance.Get();
    const GameObject* machine = RadarScript::helpPoint.Get();
    const GameObject* target = radar ? radar->CurrentMarker() : nullptr;
    bool shown = machine && target && !GamePlayScript::GameComplete;
    Vec3 way(0.0f);
    if (shown) {
        way = target->GetTransform().Position() - machine->GetTransform().Position();
        way.y = 0.0f;
        shown = glm::length(way) > hideWithin;
    }
    if (shape->IsActiveSelf() != shown) shape->SetActive(shown);
    if (!shown) return;
    const Vec3 along = glm::normalize(way);
    shape->GetTransform().SetPositionAndRotation(machine->GetTransform().Position() + Vec3(0.0f, height, 0.0f) + lead * along,
                                                 math::LookRotation(along) * math::FromEuler(Vec3(tilt, 0.0f, 0.0f)));
}

GB_REGISTER(TargetPointer)
    .Field(GB_MEMBER(arrow))
    .Field(GB_MEMBER(height))
    .Field(GB_MEMBER(lead))
    .Field(GB_MEMBER(hideWithin))
    .Field(GB_MEMBER(tilt));

}  // namespace gb
