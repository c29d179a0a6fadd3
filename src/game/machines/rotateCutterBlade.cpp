/*
 * Spins its object by adding one fixed turn to the local rotation on every Update.
 */
#include "game/machines/rotateCutterBlade.hpp"

namespace gb {

void rotateCutterBlade::Update() {
    Transform& t = GetTransform();
    // Multiplying on the right applies the turn about the object's own x axis rather than its
    // parent's.
    t.SetLocalRotation(t.LocalRotation() * glm::angleAxis(glm::radians(kDegreesPerFrame), Vec3(1.0f, 0.0f, 0.0f)));
}

GB_REGISTER(rotateCutterBlade);

}  // namespace gb
