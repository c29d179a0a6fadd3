#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

class btBoxShape;

namespace gb {

class StaticRayCache;

/// Exact ray answers against box shapes, for rays cast many times a step (the wheel rays):
/// Bullet answers a ray against a box through its general convex cast, a few thousand
/// instructions a ray, where the slab test below takes a few dozen.
class BoxRay {
public:
    enum class Result { Miss, Hit, Inside };

    /// The segment from `from` to `to` against `box` placed at `pose`. On a hit, `fraction` is
    /// the part of the segment before the surface (0..1) and `normal` the world normal of the
    /// face it meets. `Inside`: the segment starts inside the box or on its surface, which is
    /// left to Bullet.
    static Result Cast(const btBoxShape& box, const btTransform& pose, const btVector3& from, const btVector3& to,
                       btScalar& fraction, btVector3& normal);

    /// Bullet's ray query over `world` (the same candidates, filter and closest-hit rules),
    /// with boxes answered by Cast and every other shape, and a ray starting inside a box, by
    /// Bullet.
    static void RayTest(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                        btCollisionWorld::RayResultCallback& result);
    /// The same query, with the static candidates near recent rays kept in `cache` (for a
    /// caller casting many rays around one place; the answers are the same).
    static void RayTest(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                        btCollisionWorld::RayResultCallback& result, StaticRayCache& cache);
};

}  // namespace gb
