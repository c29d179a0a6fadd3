/*
 * Answers ray queries with a slab test for boxes and Bullet's own test for other shapes. Both
 * RayTest forms build a Candidates callback, which the broadphase or the cache calls for objects
 * near the ray. Candidates filters each object, picks the test and passes hits to the caller's
 * result, whose closest fraction decides whether a later box hit is reported.
 */
#include "engine/physics/BoxRay.hpp"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/physics/StaticRayCache.hpp"

namespace gb {

BoxRay::Result BoxRay::Cast(const btBoxShape& box, const btTransform& pose, const btVector3& from, const btVector3& to,
                            btScalar& fraction, btVector3& normal) {
    const btVector3 half = box.getHalfExtentsWithMargin();
    const btMatrix3x3& basis = pose.getBasis();
    // In the box's frame the box is [-half, half] on each axis.
    const btVector3 origin = (from - pose.getOrigin()) * basis;
    // With the vector on the left, Bullet multiplies by the transposed basis, which undoes the
    // box's rotation. The delta keeps its length, so the parameters below are fractions of the
    // segment.
    const btVector3 delta = (to - from) * basis;
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (delta[axis] == btScalar(0)) {
            // Parallel to this pair of faces: inside the slab all along, or never.
            if (origin[axis] < -half[axis] || origin[axis] > half[axis]) return Result::Miss;
            continue;
        }
        const btScalar inverse = btScalar(1) / delta[axis];
        btScalar t0 = (-half[axis] - origin[axis]) * inverse;
        btScalar t1 = (half[axis] - origin[axis]) * inverse;
        // A ray travelling toward the negative side meets the positive face first, so the two are
        // put in order.
        if (t0 > t1) std::swap(t0, t1);
        // The last slab entered gives the surface met. With half 1, origin -3 and delta 4 on x, t0
        // is 0.5 and t1 is 1, so the ray enters halfway along.
        if (t0 > enter) {
            enter = t0;
            enterAxis = axis;
        }
        leave = std::min(leave, t1);
        // Leaving one slab before entering another means the ray is never within all of them at
        // once.
        if (enter > leave) return Result::Miss;
    }
    // The box lies wholly behind the start.
    if (leave < btScalar(0)) return Result::Miss;
    // The axis stays -1 when the segment has no length and its point lies in the box; there is
    // then no face to report.
    if (enterAxis < 0 || enter <= btScalar(0)) return Result::Inside;
    if (enter > btScalar(1)) return Result::Miss;
    btVector3 local(0, 0, 0);
    // The face met looks against the travel: moving toward +x meets the -x face.
    local[enterAxis] = delta[enterAxis] > btScalar(0) ? btScalar(-1) : btScalar(1);
    fraction = enter;
    normal = basis * local;
    return Result::Hit;
}

namespace {

/// Visits the broadphase's candidates along the ray as Bullet's own ray query does.
struct Candidates final : btBroadphaseRayCallback {
    Candidates(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result)
        : from(from), to(to), result(result) {
        fromPose.setIdentity();
        fromPose.setOrigin(from);
        toPose.setIdentity();
        toPose.setOrigin(to);
        const btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == btScalar(0) ? BT_LARGE_FLOAT : btScalar(1) / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0;
        }
        // The direction has unit length, so this is the segment's length, in the same units as the
        // inverse direction above.
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than a hit at the very start, so later candidates are not tested.
        if (result.m_closestHitFraction == btScalar(0)) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result.needsCollision(object->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            btScalar fraction = 0;
            btVector3 normal;
            switch (BoxRay::Cast(*static_cast<const btBoxShape*>(shape), object->getWorldTransform(), from, to, fraction,
                                 normal)) {
                case BoxRay::Result::Miss:
                    return true;
                case BoxRay::Result::Hit:
                    // A box behind a hit already found is not reported; at an equal fraction the
                    // earlier hit stands.
                    if (fraction < result.m_closestHitFraction) {
                        btCollisionWorld::LocalRayResult hit(object, nullptr, normal, fraction);
                        // The flag says the normal is already in world space, as Cast has rotated
                        // it.
                        result.addSingleResult(hit, true);
                    }
                    return true;
                case BoxRay::Result::Inside:
                    // Leaves the switch only, so a ray starting inside goes on to Bullet's test
                    // below.
                    break;
            }
        }
        btCollisionWorld::rayTestSingle(fromPose, toPose, object, shape, object->getWorldTransform(), result);
        return true;
    }

    btVector3 from, to;
    btTransform fromPose, toPose;
    btCollisionWorld::RayResultCallback& result;
};

}  // namespace

void BoxRay::RayTest(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                     btCollisionWorld::RayResultCallback& result) {
    Candidates candidates(from, to, result);
    const_cast<btCollisionWorld&>(world).getBroadphase()->rayTest(from, to, candidates);
}

void BoxRay::RayTest(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                     btCollisionWorld::RayResultCallback& result, StaticRayCache& cache) {
    auto* dbvt = dynamic_cast<SettledTreeBroadphase*>(const_cast<btCollisionWorld&>(world).getBroadphase());
    // The cache works on this broadphase type alone; with any other the query runs uncached.
    if (!dbvt) return RayTest(world, from, to, result);
    Candidates candidates(from, to, result);
    cache.RayTest(*dbvt, from, to, candidates);
}

}  // namespace gb
