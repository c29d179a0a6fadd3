/*
 * Hooks a bar onto the lifting tool under a single lock on the hub. OnTriggerEnter takes the lock,
 * and OnDestroy returns it only while this point still holds it.
 */
#include "game/missions/SteelBarPickPoint.hpp"

#include "engine/media/AudioSource.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/core/GamePlayScript.hpp"

namespace gb {

void SteelBarPickPoint::OnTriggerEnter(Collider& other) {
    GamePlayScript* hub = GamePlayScript::instance.Get();
    if (!other.CompareTag("bucket") || !hub || hub->SteelBarConnect) return;
    hub->SteelBarConnect = true;
    holding = true;
    if (auto* sound = GetComponent<AudioSource>()) sound->Play();
    Transform& t = GetTransform();
    t.SetParent(&other.GetTransform(), false);
    t.SetLocalPosition(Vec3(0.0f));
    // A kinematic body would ignore the pull of the joint and gravity; now the bar can swing.
    if (rb) rb->SetKinematic(false);
    SetEnabled(false);
    if (Transform* second = t.GetChild(1)) second->GetGameObject().SetActive(false);
    hub->ShowText("Attached...");
}

void SteelBarPickPoint::OnDestroy() {
    // After Release the lock may already belong to another bar, so it must be left alone.
    if (!holding) return;
    holding = false;
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) hub->SteelBarConnect = false;
}

GB_REGISTER(SteelBarPickPoint).Field(GB_MEMBER(rb));

}  // namespace gb
