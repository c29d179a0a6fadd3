#include "game/missions/Prop.hpp"

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace gb {

void Prop::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    // Two parts of a machine can arrive in one step; the prop gets one body.
    if (GetComponent<Rigidbody>()) return;
    if (auto* box = GetComponent<BoxCollider>()) {
        box->isTrigger = false;
        box->MarkChanged();
    }
    GetGameObject().AddComponent<Rigidbody>();
}

GB_REGISTER(Prop);

}  // namespace gb
