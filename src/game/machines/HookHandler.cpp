/*
 * Picks up a load by its lifting eye, carries it on a joint and draws the rope and sling.
 * OnTriggerStay counts contact time and calls Take, which fills load, eye and joint together;
 * Update watches the load and calls Release, which clears all three. A set joint therefore means
 * the hook is busy, and no second load is taken until it is cleared.
 */
#include "game/machines/HookHandler.hpp"

#include "engine/media/LineRenderer.hpp"
#include "engine/physics/PointJoint.hpp"

#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/core/SoundManager.hpp"

namespace gb {

void HookHandler::Update() {
    if (levelPivot) {
        Transform& pivot = levelPivot->GetTransform();
        // Only the yaw is kept; world pitch and roll are set to 0, which cancels the tilt
        // inherited from the boom.
        pivot.SetRotation(math::FromEuler(Vec3(0.0f, pivot.EulerAngles().y, 0.0f)));
    }
    GameObject* carried = load.Get();
    // A load whose Rigidbody is gone counts as put down even while its object stays visible.
    const bool stillCarried = carried && carried->IsActiveInHierarchy() && carried->GetComponent<Rigidbody>();
    if (joint && !stillCarried) Release();
}

void HookHandler::LateUpdate() {
    const Vec3 hook = GetTransform().Position();
    if (LineRenderer* rope = Line.Get(); rope && ropeTop) {
        rope->useWorldSpace = true;
        rope->SetPositionCount(2);
        rope->SetPosition(0, ropeTop->GetTransform().Position());
        rope->SetPosition(1, hook);
    }
    if (LineRenderer* line = sling.Get()) {
        line->useWorldSpace = true;
        // With no eye the line gets zero points, so no sling is left behind after a release.
        line->SetPositionCount(eye ? 2 : 0);
        if (eye) {
            line->SetPosition(0, hook);
            line->SetPosition(1, eye->GetTransform().Position());
        }
    }
}

void HookHandler::OnTriggerStay(Collider& other) {
    if (joint || !other.CompareTag("ContainerPoint")) return;
    // The time adds up over calls: at 0.02 s each, the default 0.5 s takes about 25. Leaving an
    // eye resets it, so brief touches do not add up.
    held += Time::DeltaTime();
    if (held >= holdSeconds) Take(other);
}

void HookHandler::OnTriggerExit(Collider& other) {
    if (other.CompareTag("ContainerPoint")) held = 0.0f;
}

void HookHandler::Take(Collider& point) {
    Rigidbody* body = point.GetAttachedRigidbody();
    // An eye without a body is refused before anything changes, so it keeps its tag.
    if (!body) return;
    point.GetGameObject().tag = "Untagged";
    load = &body->GetGameObject();
    eye = &point.GetGameObject();
    // OnTriggerExit ignores the eye once it is retagged, so the timer is cleared here; otherwise
    // the next eye could be taken on first contact after a release.
    held = 0.0f;
    joint = GetGameObject().AddComponent<PointJoint>();
    joint->connectedBody = body;
    // The load turns about its eye, so it hangs level below it whatever the hook's offset.
    joint->anchor = GetTransform().InverseTransformPoint(point.GetTransform().Position());
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(sound->Connect);
}

void HookHandler::Release() {
    // The local held is the joint and hides the timer member of the same name. The eye stays
    // untagged, so a released load is not picked up by it again.
    if (PointJoint* held = joint.Get()) Engine::Current().Destroy(*held);
    joint = nullptr;
    load = nullptr;
    eye = nullptr;
}

GB_REGISTER(HookHandler)
    .Field("levelPivot", &HookHandler::levelPivot)
    .Field("ropeTop", &HookHandler::ropeTop)
    .Field("Line", &HookHandler::Line)
    .Field("sling", &HookHandler::sling)
    .Field("holdSeconds", &HookHandler::holdSeconds);

}  // namespace gb
