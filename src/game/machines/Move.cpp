#include "game/machines/Move.hpp"

#include <glm/gtx/norm.hpp>

namespace gb {

void Move::OnEnable() { currentScale = GetTransform().LocalScale(); }

void Move::Start() {
    // Both lists need an element 0 for the targets.
    if (points.empty()) points.resize(1);
    if (orients.empty()) orients.resize(1);
    points[0] = orients[0] = DummyTarget;
    Invoke("SetNewTarget", kRetargetDelay);
    if (points[0]) targetPos = points[0]->GetTransform().Position();
    targetOr = EulerOf(orients[0].Get());
    targetScale = points[0] ? points[0]->GetTransform().LocalScale() : GetTransform().LocalScale();
    indexp = indexo = 0;
}

void Move::SetNewTarget() {
    // Bound by name, it can be called before the start step gave both lists their element 0.
    if (points.empty()) points.resize(1);
    if (orients.empty()) orients.resize(1);
    points[0] = orients[0] = currentObject;
    if (!Isinstiate || !currentObject) return;
    Transform& self = GetTransform();
    // The placeholder keeps the number of children of the group the object leaves.
    GameObject& placeholder = Engine::Current().CreateObject(GetGameObject().name + " (placeholder)");
    placeholder.GetTransform().SetParent(self.Parent());
    newObject = &placeholder;
    Transform* slotGroup = currentObject->GetTransform().Parent();
    Transform* site = slotGroup ? slotGroup->Parent() : nullptr;
    if (site && site->ChildCount() > 0) self.SetParent(site->GetChild(0));
}

bool Move::V3Equal(const Vec3& a, const Vec3& b) const { return glm::length2(a - b) < accuracy; }

// The next element of a path: element 0 while the index is at the last element, else the one
// after the index. Only element 0 is ever retargeted, so a one-element list always gives it.
GameObject* Move::NextPoint() {
    if (points.empty()) return nullptr;
    if (indexp + 1 >= static_cast<int>(points.size())) return points[0].Get();
    return points[++indexp].Get();
}

GameObject* Move::NextOrient() {
    if (orients.empty()) return nullptr;
    if (indexo + 1 >= static_cast<int>(orients.size())) return orients[0].Get();
    return orients[++indexo].Get();
}

Vec3 Move::EulerOf(const GameObject* target) { return target ? target->GetTransform().EulerAngles() : Vec3(0.0f); }

void Move::FixedUpdate() {
    Transform& self = GetTransform();
    currentPosiition = self.Position();
    currentScale = self.LocalScale();
    if (V3Equal(currentPosiition, targetPos)) {
        if (GameObject* next = NextPoint()) {
            targetPos = next->GetTransform().Position();
            targetScale = next->GetTransform().LocalScale();
        }
        targetOr = EulerOf(NextOrient());
    }
    if (GameObject* next = NextPoint()) targetScale = next->GetTransform().LocalScale();
    self.SetPosition(currentPosiition + (targetPos - currentPosiition) * speed);
    self.SetLocalScale(currentScale + (targetScale - currentScale) * speed);
    const Quat target = math::FromEuler(targetOr);
    Quat from = self.Rotation();
    // Normalised linear blend along the shorter way round.
    if (glm::dot(from, target) < 0.0f) from = -from;
    self.SetRotation(glm::normalize(from + (target - from) * speed));
}

GB_REGISTER(Move)
    .Field("points", &Move::points)
    .Field("orients", &Move::orients)
    .Field("accuracy", &Move::accuracy)
    .Field("speed", &Move::speed)
    .Field("DummyTarget", &Move::DummyTarget)
    .Field("currentObject", &Move::currentObject)
    .Field("Isinstiate", &Move::Isinstiate)
    .Method("SetNewTarget", &Move::SetNewTarget);

}  // namespace gb
