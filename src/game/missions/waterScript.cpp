#include "game/missions/waterScript.hpp"

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/core/GamePlayScript.hpp"

namespace gb {

namespace {
// The machine a collider belongs to: the object of its body, else its own object.
GameObject& MachineOf(Collider& c) {
    Rigidbody* body = c.GetAttachedRigidbody();
    return body ? body->GetGameObject() : c.GetGameObject();
}
}  // namespace

void waterScript::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Player")) PlayerIn(MachineOf(other));
}

void waterScript::OnCollisionEnter(Collision& collision) {
    GameObject* machine = collision.gameObject;
    const bool player = (collision.collider && collision.collider->CompareTag("Player")) ||
                        (machine && machine->CompareTag("Player"));
    if (!player) return;
    PlayerIn(machine ? *machine : collision.collider->GetGameObject());
}

void waterScript::PlayerIn(GameObject& machine) {
    // The hub's InWater makes the fall count once, whichever water is reached first.
    if (GamePlayScript::InWater) return;
    GamePlayScript::InWater = true;
    lastFallen = &machine;
    ++falls;
    if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) hub->ShowGameOver();
}

void waterScript::Rearm() {
    GamePlayScript::InWater = false;
    if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(true);
}

GB_REGISTER(waterScript).Field(GB_MEMBER(falls)).Method(GB_MEMBER(Rearm));

}  // namespace gb
