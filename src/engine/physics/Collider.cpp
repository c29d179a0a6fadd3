/*
 * Ties a collider to its physics world and supplies the bounds tests. Enabling registers it;
 * disabling, destroying or freeing it unregisters it if `world` is still set. Writes to a watched
 * transform only mark it changed, leaving the work to the world.
 */
#include "engine/physics/Collider.hpp"

#include <algorithm>
#include <atomic>

#include "engine/core/Engine.hpp"
#include "engine/physics/BulletMath.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace gb {

GB_REGISTER(Collider).Field(GB_MEMBER(isTrigger)).Field(GB_MEMBER(center));

namespace {
// Atomic, so colliders constructed on different threads still get distinct serials.
std::atomic<uint64_t> gNextSerial{1};
}

bool Bounds::Contains(const Vec3& p) const {
    const Vec3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    const Vec3 a0 = Min(), a1 = Max(), b0 = o.Min(), b1 = o.Max();
    // Touching counts: spans 0..1 and 1..2 intersect.
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

Collider::Collider() : serial(gNextSerial++) {}

Collider::~Collider() {
    // Normally the disable step has left the world already; this only covers a world that
    // outlives an object freed without its steps.
    if (world) world->Unregister(*this, false);
}

Rigidbody* Collider::GetAttachedRigidbody() const { return body; }

Bounds Collider::GetBounds() const {
    // Without a shape or query object, the answer is a box of no size at the collider's centre.
    if (!proxy || !shape) {
        const Vec3 p = GetTransform().TransformPoint(center);
        return {p, Vec3(0.0f)};
    }
    btVector3 lo, hi;
    shape->getAabb(proxy->getWorldTransform(), lo, hi);
    const Vec3 a = bullet::ToVec(lo), b = bullet::ToVec(hi);
    return {(a + b) * 0.5f, (b - a) * 0.5f};
}

void Collider::MarkChanged() {
    if (world) world->MarkChanged(*this);
}

void Collider::TransformWritten(const Transform& /*t*/) {
    if (world) world->MarkChanged(*this);
}

void Collider::TransformDestroyed(const Transform& t) {
    // The entry is nulled rather than erased, so the other entries keep their positions and no
    // dangling pointer remains.
    std::replace(watched.begin(), watched.end(), const_cast<Transform*>(&t), static_cast<Transform*>(nullptr));
    if (world) world->MarkChanged(*this);
}

void Collider::OnEnable() { PhysicsWorld::Of(Engine::Current()).Register(*this); }

void Collider::OnDisable() {
    if (world) world->Unregister(*this);
}

void Collider::OnDestroy() {
    if (world) world->Unregister(*this);
}

}  // namespace gb
