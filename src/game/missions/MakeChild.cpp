/*
 * Reparents objects tagged "Object" on contact and keeps their world pose both ways; leaving
 * clears whichever parent they have by then.
 */
#include "game/missions/MakeChild.hpp"

#include "engine/physics/Collider.hpp"

namespace gb {

void MakeChild::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Object")) other.GetTransform().SetParent(&GetTransform(), true);
}

void MakeChild::OnTriggerExit(Collider& other) {
    if (other.CompareTag("Object")) other.GetTransform().SetParent(nullptr, true);
}

GB_REGISTER(MakeChild);

}  // namespace gb
