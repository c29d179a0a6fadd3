/*
 * Registers the joint with the current engine's physics world on enable and takes it out on
 * disable, destroy or deletion. Each way out checks the world pointer first, so an unregistered
 * joint skips the call.
 */
#include "engine/physics/Joint.hpp"

#include "engine/core/Engine.hpp"
#include "engine/physics/BulletMath.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace gb {

GB_REGISTER(Joint)
    .Field(GB_MEMBER(connectedBody))
    .Field(GB_MEMBER(anchor))
    .Field(GB_MEMBER(axis))
    .Field(GB_MEMBER(enableCollision));

Joint::~Joint() {
    if (world) world->Unregister(*this);
}

void Joint::OnEnable() { PhysicsWorld::Of(Engine::Current()).Register(*this); }

void Joint::OnDisable() {
    if (world) world->Unregister(*this);
}

void Joint::OnDestroy() {
    if (world) world->Unregister(*this);
}

}  // namespace gb
