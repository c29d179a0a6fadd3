/*
 * Static front for the current engine's PhysicsWorld: calls look that world up afresh and pass
 * straight on, so no state is kept here between them.
 */
#include "engine/physics/Physics.hpp"

#include "engine/physics/PhysicsWorld.hpp"

namespace gb {

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask, RaycastHit& hit,
                      bool hitTriggers) {
    return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, layerMask, hit, hitTriggers);
}

// The short form fixes hitTriggers to false, so a ray that should report triggers has to use the
// overload above, which takes the flag as its last argument.
bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, layerMask, hit, false);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            uint32_t layerMask, bool hitTriggers) {
    return PhysicsWorld::Current().RaycastAll(origin, direction, maxDistance, layerMask, hitTriggers);
}

void Physics::SyncTransforms() { PhysicsWorld::Current().SyncTransforms(); }

Vec3 Physics::Gravity() { return PhysicsWorld::Current().Gravity(); }

void Physics::SetGravity(const Vec3& g) { PhysicsWorld::Current().SetGravity(g); }

}  // namespace gb
