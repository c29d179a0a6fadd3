#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"

class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace gb {

class Collider;
class Rigidbody;
class Joint;

/// The physics simulation of one engine, on Bullet. Gravity is (0, -9.81, 0).
///
/// Each physics step (called by the engine after FixedUpdate):
///   1. colliders, kinematic bodies and teleported dynamic bodies are synced from their
///      transforms into Bullet (only what changed), joints take hold;
///   2. the before-step listeners run, then Bullet advances by exactly one fixed step;
///   3. dynamic bodies' poses are written to their transforms, then the after-step listeners run;
///   4. trigger and collision events are delivered.
///
/// Trigger events: every pair of a trigger collider with another collider, where at least one
/// side belongs to a Rigidbody (kinematic counts) and the two do not belong to the same body,
/// is tested each step on the real shapes, not their bounding boxes (shapes that only just
/// touch may count either way). On the first step of an overlap the pair gets OnTriggerEnter,
/// then OnTriggerStay on that same step and on every following step it still overlaps, so N
/// overlapping steps give exactly N stays. OnTriggerExit comes on the first step the overlap
/// has ended, or at once when either collider is disabled, deactivated or destroyed (while it
/// still exists); a pair ended by a handler before its enter went out gets no events at all,
/// and an object being torn down hears none of the exits its teardown causes. Static–static
/// pairs give nothing. Each event goes to every enabled component of both colliders' objects
/// and of the objects of their bodies (each object once), with the OTHER collider as the
/// argument. Pairs are handled in order of the colliders' creation; the lower-created side's
/// receivers come first. Events raised by a handler are delivered after the current ones; once a
/// handler has destroyed either side (its collider, object or an ancestor), that pair gets no
/// more enter, stay or collision events, only the exit when the destruction takes effect.
/// OnCollisionEnter comes on the first step two solid colliders touch (at least one of them on
/// a dynamic body).
class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The engine's physics world, created on first use.
    static PhysicsWorld& Of(Engine& engine);
    /// The physics world of Engine::Current().
    static PhysicsWorld& Current();

    void PhysicsStep(float fixedDeltaTime) override;

    Vec3 Gravity() const;
    void SetGravity(const Vec3& metresPerSecondSquared);

    /// The Bullet world of the solid bodies (the vehicle adds its action here, the wheel rays
    /// cast into it). Triggers are not in it.
    btDiscreteDynamicsWorld& Bullet();

    using StepListener = std::function<void(float fixedDeltaTime)>;
    /// `beforeStep` runs just before Bullet steps (after the transforms were synced in),
    /// `afterStep` after the poses were written back and before the events. Returns an id.
    int AddStepListener(StepListener beforeStep, StepListener afterStep = {});
    void RemoveStepListener(int id);

    /// Pushes moved transforms of colliders and bodies into the world now, without stepping
    /// (rays then see objects moved since the last step).
    void SyncTransforms();

    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask, RaycastHit& hit,
                 bool hitTriggers = false);
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                       uint32_t layerMask, bool hitTriggers = false);

    /// Wakes every sleeping dynamic body whose box meets `box` (after the ground under it was
    /// edited, say). Removing or moving a static collider does this by itself.
    void WakeBodiesIn(const Bounds& box);

    /// The collider behind a Bullet object of either world (for a compound body, the child at
    /// `childIndex`), or nullptr.
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex = -1);
    /// The Rigidbody behind a Bullet object of the dynamics world, or nullptr.
    static Rigidbody* RigidbodyOf(const btCollisionObject* object);

    /// Physics steps simulated so far.
    uint64_t StepCount() const;
    /// Trigger pairs overlapping as of the last step.
    size_t OverlapCount() const;
    /// Colliders compared with their transforms and fields so far; only changed ones are.
    uint64_t ColliderChecks() const;

    // Used by the physics components.
    void Register(Collider& collider);
    /// Leaves the world; with `deliverExits` the overlaps it was in end with exit events now.
    void Unregister(Collider& collider, bool deliverExits = true);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(Joint& joint);
    void Unregister(Joint& joint);
    void ApplySettings(Rigidbody& body);
    /// Has the next sync check `collider` against its transforms and fields.
    void MarkChanged(Collider& collider);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace gb
