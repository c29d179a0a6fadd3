#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <LinearMath/btTransformUtil.h>

#include "engine/core/Debug.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BulletMath.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/ContactEvents.hpp"
#include "engine/physics/Joint.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/StaticRayCache.hpp"

namespace gb {

using namespace bullet;

namespace {

// Groups of the query world: a pair is generated only if one side is a trigger and at least one
// side belongs to a body. (Group of one side & mask of the other, both ways.)
constexpr int kTriggerOnBody = 1;
constexpr int kTriggerStatic = 2;
constexpr int kSolidOnBody = 4;
constexpr int kSolidStatic = 8;

// The table is symmetric, as Bullet needs both sides to agree. A static trigger (2) has mask 1 | 4
// = 5, which meets a body's solid (4) but not a static solid (8). Two solids never pair here;
// their contacts come from the dynamics world.
int QueryMask(int group) {
    switch (group) {
        case kTriggerOnBody:
            return kTriggerOnBody | kTriggerStatic | kSolidOnBody | kSolidStatic;
        case kTriggerStatic:
            return kTriggerOnBody | kSolidOnBody;
        case kSolidOnBody:
            return kTriggerOnBody | kTriggerStatic;
        default:
            return kTriggerOnBody;
    }
}

// A solid contact counts once its points are within this distance, metres.
constexpr float kContactSlop = 1.0e-3f;
// Bodies may not have zero mass: Bullet would take them for static ones.
constexpr float kMinMass = 1.0e-6f;
// RaySegment cuts longer rays to this, among them the default Physics::kInfinity of 1e30.
constexpr float kMaxRayLength = 1.0e6f;
// A kinematic body moved farther than this in one step was put somewhere, not driven there:
// it gets no speed from the jump (which would fling whatever it lands beside).
constexpr float kTeleportDistance = 1.0f;  // metres per step
constexpr float kTeleportAngle = 0.8f;     // radians per step

// Bullet damps by (1 - d)^dt per step; drag means v / (1 + drag·dt) per step.
float BulletDamping(float drag, float dt) {
    // The negated comparisons also send NaN to zero damping. With drag 1 and dt 0.02, keep is (1 /
    // 1.02)^50, about 0.371, so the damping is about 0.629; Bullet then scales the speed by
    // 0.371^0.02 = 1 / 1.02 per step, which is the drag formula.
    if (!(drag > 0.0f) || !(dt > 0.0f)) return 0.0f;
    const float keep = std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt);
    return std::clamp(1.0f - keep, 0.0f, 1.0f);
}

// Bullet multiplies a body's motion by this factor along the world axes: freezing just x gives (0,
// 1, 1).
btVector3 Factor(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
    return {HasAll(c, x) ? 0.0f : 1.0f, HasAll(c, y) ? 0.0f : 1.0f, HasAll(c, z) ? 0.0f : 1.0f};
}

/// Records whether two shapes really touch (distance <= 0).
struct TouchProbe : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet also reports points of shapes that are near but still apart, with a positive
        // distance; those must not count as a touch.
        if (cp.getDistance() <= 0.0f) touching = true;
        return 0.0f;
    }
};

struct RayFilter {
    uint32_t mask = Layers::kAll;
    bool triggers = false;
    // Runs before the exact shape test, so a rejected collider cannot hide one behind it. Layer
    // and isTrigger are read live from the collider, so a change to either counts for the next ray
    // even without a sync.
    bool Accept(const btBroadphaseProxy* proxy) const {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Collider* c = PhysicsWorld::ColliderOf(object);
        if (!c) return false;
        if ((mask & Layers::Mask(c->GetGameObject().layer)) == 0) return false;
        return triggers || !c->isTrigger;
    }
};

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    RayFilter filter;
    ClosestRay(const btVector3& from, const btVector3& to, RayFilter f) : ClosestRayResultCallback(from, to), filter(f) {}
    // Replaces Bullet's own group and mask test: the groups in the query world say which pairs may
    // overlap, not what a ray may hit.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accept(proxy); }
};

struct AllRays : btCollisionWorld::AllHitsRayResultCallback {
    RayFilter filter;
    AllRays(const btVector3& from, const btVector3& to, RayFilter f) : AllHitsRayResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accept(proxy); }
};

/// The segment a ray of `maxDistance` along `direction` covers, or false for a ray that cannot
/// hit anything (no direction, no length, not finite).
bool RaySegment(const Vec3& origin, const Vec3& direction, float maxDistance, btVector3& from, btVector3& to,
                float& reach) {
    // The direction is divided by its length, so hit fractions scale with reach and not with the
    // vector passed in. Direction (0, 0, 2) with maxDistance 10 ends 10 units away, and a hit at
    // fraction 0.5 is at distance 5. The negated tests turn NaN away too.
    const float len = glm::length(direction);
    if (!(len > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(len)) return false;
    reach = std::min(maxDistance, kMaxRayLength);
    from = ToBt(origin);
    to = ToBt(origin + direction / len * reach);
    return true;
}

}  // namespace

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner) : self(&owner) {
        dynamics.setGravity(ToBt(gravity));
        // Bullet then refreshes the boxes of active objects only. Code that moves a sleeping or
        // static object has to call updateSingleAabb itself.
        dynamics.setForceUpdateAllAabbs(false);
        // Has Bullet sort its overlapping pairs, so that the order in which contacts are handled
        // does not hang on the layout of its pair cache.
        dynamics.getDispatchInfo().m_deterministicOverlappingPairs = true;
        query.setForceUpdateAllAabbs(false);
    }

    PhysicsWorld* self;
    Vec3 gravity{0.0f, -9.81f, 0.0f};

    // Declared in construction order; destroyed in reverse.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    SettledTreeBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    // Every enabled collider has one object here, for trigger overlaps and rays.
    btCollisionDispatcher queryDispatcher{&config};
    SettledTreeBroadphase queryBroadphase;
    // This world has no solver and is not stepped: FindOverlaps asks its broadphase for pairs, and
    // proxies are moved by hand.
    btCollisionWorld query{&queryDispatcher, &queryBroadphase, &config};

    struct Listener {
        int id;
        StepListener before, after;
        // Set by RemoveStepListener; the entry is erased later if listeners are running at that
        // moment.
        bool removed = false;
    };

    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    std::vector<Joint*> joints;
    ContactEvents events;
    std::vector<Listener> listeners;
    std::vector<Collider*> scratch;
    std::vector<Collider*> changed;   // to be checked by the next sync, each once
    std::vector<Collider*> checking;  // the list the running sync works through
    uint64_t checks = 0;
    uint64_t poseClock = 0;  // hands out Collider::poseVersion values, never twice

    /// A trigger pair's shape test, kept while neither side was rebuilt or moved.
    struct OverlapMemo {
        uint64_t versionA = 0, versionB = 0;
        bool touching = false;
    };
    struct PairHash {
        size_t operator()(const std::pair<uint64_t, uint64_t>& k) const {
            return std::hash<uint64_t>()(k.first * 0x9E3779B97F4A7C15ull ^ k.second);
        }
    };
    using OverlapMemos = std::unordered_map<std::pair<uint64_t, uint64_t>, OverlapMemo, PairHash>;
    OverlapMemos overlapMemos, nextOverlapMemos;  // by the colliders' creation orders
    int nextListenerId = 1;
    // How many RunListeners calls are under way; entries may be erased from the list only at zero.
    int listenerDepth = 0;
    uint64_t steps = 0;

    /// Fills a hit from one Bullet answer; false when the object is no collider of ours.
    static bool FillHit(const btCollisionObject* object, const btVector3& point, const btVector3& normal, float fraction,
                 float reach, RaycastHit& hit) {
        Collider* c = PhysicsWorld::ColliderOf(object);
        if (!c) return false;
        hit.collider = c;
        hit.rigidbody = c->body;
        hit.transform = &c->GetTransform();
        hit.point = ToVec(point);
        hit.normal = glm::normalize(ToVec(normal));
        // The fraction is measured along the segment RaySegment made, so `reach` must be the one
        // it returned: 0.25 of 40 is 10 units.
        hit.distance = fraction * reach;
        hit.textureCoord = c->TextureCoordAt(hit.point);
        return true;
    }

    // ---- colliders ------------------------------------------------------------------------

    Rigidbody* FindBodyFor(const Collider& c) const {
        // The search starts at the collider's own object and goes up, so the nearest registered
        // body wins over one further up.
        for (const Transform* t = &c.GetTransform(); t; t = t->Parent()) {
            for (const auto& comp : t->GetGameObject().Components()) {
                // The world test passes over a body that is not registered here. Unregister relies
                // on it: it clears rb.world first, so that the colliders it then rebuilds find a
                // higher body or become static.
                if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->world == self) return rb;
            }
        }
        return nullptr;
    }

    static bool SameLocal(const Transform& t, const Collider::ChainLink& l) {
        return t.LocalPosition() == l.position && t.LocalRotation() == l.rotation && t.LocalScale() == l.scale;
    }

    static void RecordChain(Collider& c) {
        c.chain.clear();
        const Transform* stop = c.body ? &c.body->GetTransform() : nullptr;
        bool sameWatch = true;
        size_t watchCount = 0;
        for (Transform* t = &c.GetTransform(); t; t = t->Parent()) {
            c.chain.push_back({t, t->LocalPosition(), t->LocalRotation(), t->LocalScale(), t->WriteStamp()});
            if (t == stop) break;
            sameWatch = sameWatch && watchCount < c.watched.size() && c.watched[watchCount] == t;
            ++watchCount;
        }
        if (sameWatch && watchCount == c.watched.size()) return;
        // The body's own pose is synced with the body; everything between it and the collider
        // (or up to the root for a static one) moves the shape.
        Unwatch(c);
        for (Transform* t = &c.GetTransform(); t && t != stop; t = t->Parent()) {
            t->AddWatcher(c);
            c.watched.push_back(t);
        }
    }

    static void Unwatch(Collider& c) {
        for (Transform* t : c.watched) {
            if (t) t->RemoveWatcher(c);
        }
        c.watched.clear();
    }

    void Enqueue(Collider& c) {
        if (c.queued) return;
        c.queued = true;
        changed.push_back(&c);
    }

    void Dequeue(Collider& c) {
        if (!c.queued) return;
        c.queued = false;
        std::erase(changed, &c);
    }

    // Compares the transforms from the collider up to its body (or the root) with the recorded
    // ones: `structural` when the tree changed, `moved` when a pose did. Poses are compared only
    // for transforms written since they were recorded.
    static void ScanChain(Collider& c, bool& structural, bool& moved) {
        const Transform* stop = c.body ? &c.body->GetTransform() : nullptr;
        size_t i = 0;
        for (const Transform* t = &c.GetTransform(); t; t = t->Parent(), ++i) {
            if (i >= c.chain.size() || c.chain[i].transform != t) {
                structural = true;
                return;
            }
            // The body's own pose is not compared: when the body moves, its colliders keep their
            // place on it, and CheckBody handles the move. A longer recorded chain means that the
            // body used to be further up.
            if (t == stop) {
                if (i + 1 != c.chain.size()) structural = true;
                return;
            }
            Collider::ChainLink& link = c.chain[i];
            if (t->WriteStamp() == link.stamp) continue;
            // Written, but with the values it had. Taking the new stamp spares this comparison at
            // the next scan.
            if (SameLocal(*t, link)) {
                link.stamp = t->WriteStamp();
            } else {
                moved = true;
            }
        }
        // Reaching the root with a body set means the collider was moved out from under it; a
        // different count means that the tree got shorter.
        if (stop || i != c.chain.size()) structural = true;
    }

    // Scale is built into the shape, and a Bullet transform has none, so it enters here only
    // through the world position of the shape's origin.
    static btTransform StaticPose(const Collider& c) {
        const Transform& t = c.GetTransform();
        return ToBt(t.TransformPoint(c.ShapeOrigin()), t.Rotation());
    }

    // Stores the shape's pose in the body's frame, with the offset in world units. For an
    // unrotated body at x = 10 with scale 2 and a shape origin at world x = 12, localPosition.x is
    // 2, not 1, because Bullet's body transform carries no scale.
    static void ComputeLocal(Collider& c, const Rigidbody& rb) {
        const Transform& t = c.GetTransform();
        const Transform& bt = rb.GetTransform();
        const Quat inv = glm::inverse(bt.Rotation());
        c.localPosition = inv * (t.TransformPoint(c.ShapeOrigin()) - bt.Position());
        c.localRotation = glm::normalize(inv * t.Rotation());
    }

    static btTransform LocalOf(const Collider& c) { return ToBt(c.localPosition, c.localRotation); }

    void Build(Collider& c) {
        Rigidbody* rb = FindBodyFor(c);
        c.body = rb;
        c.builtScale = glm::abs(c.GetTransform().LossyScale());
        c.builtKey = c.ShapeParameters();
        c.builtTrigger = c.isTrigger;
        c.builtCenter = c.center;
        c.shape = c.CreateShape(c.builtScale);
        if (!c.shape) c.shape = std::make_unique<btEmptyShape>();
        RecordChain(c);

        c.proxy = std::make_unique<btCollisionObject>();
        c.proxy->setCollisionShape(c.shape.get());
        c.proxy->setUserPointer(&c);
        c.proxy->setUserIndex(kColliderObject);
        int group;
        if (rb) {
            ComputeLocal(c, *rb);
            c.proxy->setWorldTransform(rb->body->getWorldTransform() * LocalOf(c));
            group = c.isTrigger ? kTriggerOnBody : kSolidOnBody;
        } else {
            const btTransform pose = StaticPose(c);
            c.proxy->setWorldTransform(pose);
            group = c.isTrigger ? kTriggerStatic : kSolidStatic;
            if (!c.isTrigger) {
                c.staticObject = std::make_unique<btCollisionObject>();
                c.staticObject->setCollisionShape(c.shape.get());
                c.staticObject->setUserPointer(&c);
                c.staticObject->setUserIndex(kColliderObject);
                c.staticObject->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
                c.staticObject->setWorldTransform(pose);
                // Not active: Bullet then does not test it against sleeping bodies.
                c.staticObject->setActivationState(ISLAND_SLEEPING);
                AddStatic(*c.staticObject);
            }
        }
        query.addCollisionObject(c.proxy.get(), group, QueryMask(group));
        c.poseVersion = ++poseClock;
        // Fields are usually set just after the component is added: the next sync compares them.
        Enqueue(c);
        if (rb) {
            if (c.isTrigger) {
                rb->triggers.push_back(&c);
            } else {
                rb->solids.push_back(&c);
                RebuildCompound(*rb);
            }
        }
    }

    // A static solid is put into the broadphase of the dynamics world but not into its list of
    // objects: contacts and rays find it through the broadphase as before, while Bullet's
    // loops over that list each step (boxes, islands, kinematic state) skip the whole static
    // scene. Added and removed as Bullet's own add and remove would.
    void AddStatic(btCollisionObject& o) {
        btVector3 lo, hi;
        o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
        o.setBroadphaseHandle(broadphase.createProxy(lo, hi, o.getCollisionShape()->getShapeType(), &o,
                                                     btBroadphaseProxy::StaticFilter,
                                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter,
                                                     &dispatcher));
    }

    void RemoveStatic(btCollisionObject& o) {
        btBroadphaseProxy* proxy = o.getBroadphaseHandle();
        if (!proxy) return;
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
        broadphase.destroyProxy(proxy, &dispatcher);
        o.setBroadphaseHandle(nullptr);
    }

    // Bullet leaves a sleeping body hanging in the air when the ground under it goes away.
    void WakeBodiesNear(const btCollisionObject& object) {
        btVector3 lo, hi;
        object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
        WakeBodiesIn(lo, hi);
    }

    void WakeBodiesIn(btVector3 lo, btVector3 hi) {
        // Five centimetres on each side, so a body resting with a small gap above the object still
        // counts as near.
        const btVector3 slack(0.05f, 0.05f, 0.05f);
        lo -= slack;
        hi += slack;
        for (Rigidbody* rb : bodies) {
            // Kinematic bodies are set not to sleep, and an active body needs no waking.
            if (!rb->inWorld || rb->isKinematic || rb->body->isActive()) continue;
            btVector3 blo, bhi;
            rb->body->getAabb(blo, bhi);
            if (TestAabbAgainstAabb2(lo, hi, blo, bhi)) rb->body->activate(true);
        }
    }

    void Unbuild(Collider& c) {
        if (c.proxy) query.removeCollisionObject(c.proxy.get());
        c.proxy.reset();
        if (c.staticObject) {
            WakeBodiesNear(*c.staticObject);
            RemoveStatic(*c.staticObject);
        }
        c.staticObject.reset();
        if (Rigidbody* rb = c.body) {
            c.body = nullptr;
            std::erase(rb->triggers, &c);
            if (std::erase(rb->solids, &c) > 0) RebuildCompound(*rb);  // before the shape goes
        }
        c.shape.reset();
        Unwatch(c);
        c.chain.clear();
    }

    // Build looks the body up again, so the collider may come out under another body or as a
    // static one.
    void Rebuild(Collider& c) {
        Unbuild(c);
        Build(c);
    }

    // Brings one changed collider up to date with its transform, fields and body.
    void CheckCollider(Collider& c) {
        ++checks;
        bool structural = false, moved = false;
        ScanChain(c, structural, moved);
        if (structural) {
            if (FindBodyFor(c) != c.body) return Rebuild(c);
            moved = true;
        }
        if (c.isTrigger != c.builtTrigger || c.ShapeParameters() != c.builtKey) return Rebuild(c);
        if (!moved && c.center == c.builtCenter) return;
        if (glm::abs(c.GetTransform().LossyScale()) != c.builtScale) return Rebuild(c);
        RecordChain(c);
        c.builtCenter = c.center;
        if (Rigidbody* rb = c.body) {
            ComputeLocal(c, *rb);
            if (!c.isTrigger) {
                const auto it = std::find(rb->solids.begin(), rb->solids.end(), &c);
                if (it != rb->solids.end() && rb->compound) {
                    rb->compound->updateChildTransform(static_cast<int>(it - rb->solids.begin()), LocalOf(c), true);
                    rb->body->activate(true);
                }
            }
            MoveProxy(c, rb->body->getWorldTransform() * LocalOf(c));
        } else {
            const btTransform pose = StaticPose(c);
            MoveProxy(c, pose);
            if (c.staticObject) {
                WakeBodiesNear(*c.staticObject);
                c.staticObject->setWorldTransform(pose);
                dynamics.updateSingleAabb(c.staticObject.get());
                WakeBodiesNear(*c.staticObject);
            }
        }
    }

    /// Puts a collider's query object at `pose`; one already there keeps its box and version.
    void MoveProxy(Collider& c, const btTransform& pose) {
        if (c.proxy->getWorldTransform() == pose) return;
        c.proxy->setWorldTransform(pose);
        query.updateSingleAabb(c.proxy.get());
        c.poseVersion = ++poseClock;
    }

    // ---- bodies ---------------------------------------------------------------------------

    void AddToWorld(Rigidbody& rb) {
        // addRigidBody picks the collision group from the static and kinematic flags, so ApplyMass
        // must have set them before. The body must not be in the world already.
        dynamics.addRigidBody(rb.body.get());
        rb.inWorld = true;
        btRigidBody& b = *rb.body;
        if (rb.isKinematic) {
            b.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            // A body that another module keeps awake (a vehicle chassis) stays so, also after
            // it was frozen for a while.
            const bool wasKinematic = rb.applied.valid && rb.applied.kinematic;
            // While a body is kinematic its state is DISABLE_DEACTIVATION in any case and says
            // nothing about another module's wish, so the note taken when it was frozen is used
            // instead.
            const bool heldAwake =
                wasKinematic ? rb.keptAwake : b.getActivationState() == DISABLE_DEACTIVATION;
            // forceActivationState is needed because setActivationState does not leave
            // DISABLE_DEACTIVATION.
            b.forceActivationState(heldAwake ? DISABLE_DEACTIVATION : ACTIVE_TAG);
            b.activate(true);
        }
        // Comes after the insertion, during which Bullet may give the body the world's gravity.
        ApplyGravity(rb);
    }

    // Does nothing for a body that is out already. Callers that want it back note inWorld first
    // and call AddToWorld afterwards.
    void RemoveFromWorld(Rigidbody& rb) {
        if (!rb.inWorld) return;
        dynamics.removeRigidBody(rb.body.get());
        rb.inWorld = false;
    }

    void ApplyGravity(Rigidbody& rb) {
        btRigidBody& b = *rb.body;
        if (rb.useGravity && !rb.isKinematic) {
            b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            b.setGravity(ToBt(gravity));
        } else {
            // The flag keeps Bullet from handing the body the world's gravity again when it is
            // inserted or the world's gravity changes.
            b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            b.setGravity(btVector3(0, 0, 0));
        }
    }

    void ApplyMass(Rigidbody& rb) {
        btRigidBody& b = *rb.body;
        if (rb.isKinematic) {
            // Zero mass means infinite mass to Bullet: the body pushes others and is not pushed
            // back.
            b.setMassProps(0.0f, btVector3(0, 0, 0));
            // Bullet marks zero-mass bodies static; a kinematic one must stay in the moving set.
            b.setCollisionFlags((b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                                ~btCollisionObject::CF_STATIC_OBJECT);
        } else {
            const float m = std::max(rb.mass, kMinMass);
            // Used when there is no solid shape to compute from: a body of mass 2 gets 0.2 about
            // each axis.
            btVector3 inertia(0.1f * m, 0.1f * m, 0.1f * m);
            if (!rb.solids.empty() && rb.compound) {
                rb.compound->calculateLocalInertia(m, inertia);
                // Bullet takes an inertia of zero as no turning about that axis, so very thin
                // shapes are kept above a small share of the mass.
                const float floor = 1.0e-4f * m;
                inertia.setMax(btVector3(floor, floor, floor));
            }
            b.setMassProps(m, inertia);
            b.setCollisionFlags(b.getCollisionFlags() &
                                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
        }
        // setMassProps changes the local inertia only; this carries it over to the world-space
        // tensor the solver uses.
        b.updateInertiaTensor();
    }

    // Makes the body's collision shape anew from its solids. The body is out of the world
    // meanwhile, so that Bullet drops the pairs and contacts of the old shape and inserts the body
    // with the new box.
    void RebuildCompound(Rigidbody& rb) {
        const bool wasIn = rb.inWorld;
        RemoveFromWorld(rb);
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(rb.solids.size()));
        for (Collider* c : rb.solids) compound->addChildShape(LocalOf(*c), c->shape.get());
        btRigidBody& b = *rb.body;
        // The body is switched to its new shape before the next line destroys the old compound.
        b.setCollisionShape(rb.solids.empty() ? static_cast<btCollisionShape*>(rb.emptyShape.get()) : compound.get());
        rb.compound = std::move(compound);
        // A body with only triggers is simulated but touches nothing.
        if (rb.solids.empty()) {
            b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        } else {
            b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
        // Inertia depends on the shape, so it is computed again from the new compound.
        ApplyMass(rb);
        if (wasIn) AddToWorld(rb);
    }

    void ApplySettings(Rigidbody& rb, bool force) {
        Rigidbody::Applied& a = rb.applied;
        btRigidBody& b = *rb.body;
        const bool kinematicChanged = force || !a.valid || a.kinematic != rb.isKinematic;
        if (kinematicChanged) {
            // The broadphase groups differ for kinematic bodies: re-insert.
            const bool wasIn = rb.inWorld;
            if (rb.isKinematic && !(a.valid && a.kinematic)) {
                rb.keptAwake = b.getActivationState() == DISABLE_DEACTIVATION;
            }
            RemoveFromWorld(rb);
            ApplyMass(rb);
            rb.atRest = false;
            rb.checkedAt = 0;
            b.setLinearVelocity(btVector3(0, 0, 0));
            b.setAngularVelocity(btVector3(0, 0, 0));
            if (rb.isKinematic) {
                // Frozen where its transform now is, which may be a new place (a parking bay).
                rb.stepPosition = rb.GetTransform().Position();
                rb.stepRotation = rb.GetTransform().Rotation();
            }
            if (wasIn) AddToWorld(rb);
        } else if (a.mass != rb.mass) {
            ApplyMass(rb);
            b.activate(true);
        }
        if (kinematicChanged || a.gravity != rb.useGravity) {
            ApplyGravity(rb);
            b.activate(true);
        }
        if (kinematicChanged || a.drag != rb.drag || a.angularDrag != rb.angularDrag) {
            const float dt = Time::FixedDeltaTime();
            b.setDamping(BulletDamping(rb.drag, dt), BulletDamping(rb.angularDrag, dt));
        }
        if (kinematicChanged || a.constraints != rb.constraints) {
            using C = RigidbodyConstraints;
            b.setLinearFactor(Factor(rb.constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
            b.setAngularFactor(Factor(rb.constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
            b.activate(true);
        }
        a.mass = rb.mass;
        a.kinematic = rb.isKinematic;
        a.gravity = rb.useGravity;
        a.drag = rb.drag;
        a.angularDrag = rb.angularDrag;
        a.constraints = rb.constraints;
        a.valid = true;
    }

    void UpdateBodyProxies(Rigidbody& rb) {
        const btTransform& wt = rb.body->getWorldTransform();
        for (auto* list : {&rb.solids, &rb.triggers}) {
            for (Collider* c : *list) MoveProxy(*c, wt * LocalOf(*c));
        }
    }

    void RebuildCarried(Rigidbody& rb) {
        // A copy is needed because Rebuild takes the collider out of these lists and may add it
        // again at the end.
        scratch = rb.solids;
        scratch.insert(scratch.end(), rb.triggers.begin(), rb.triggers.end());
        const auto carried = scratch;  // Rebuild may reuse the scratch list
        for (Collider* c : carried) Rebuild(*c);
    }

    // Brings a body up to date with its settings and transform. `now` is this sync's
    // Transform::Observe() stamp.
    void CheckBody(Rigidbody& rb, float dt, bool stepping, uint64_t observed) {
        const Rigidbody::Applied& a = rb.applied;
        bool applied = false;
        if (!a.valid || a.kinematic != rb.isKinematic || a.mass != rb.mass || a.gravity != rb.useGravity ||
            a.drag != rb.drag || a.angularDrag != rb.angularDrag || a.constraints != rb.constraints) {
            ApplySettings(rb, false);
            applied = true;
        }
        Transform& t = rb.GetTransform();
        if (rb.pendingPosition) t.SetPosition(*std::exchange(rb.pendingPosition, std::nullopt));
        if (rb.pendingRotation) t.SetRotation(*std::exchange(rb.pendingRotation, std::nullopt));
        // Most bodies rest or are only moved by Bullet: when nothing wrote the transform or one
        // above it since the last look, the pose is as synced. A kinematic body still needs one
        // stepping sync after its last move to have its speed set back to zero.
        if (!applied && t.ChainStamp() <= rb.checkedAt && (!rb.isKinematic || !stepping || rb.atRest)) {
            rb.movedBySync = false;
            return;
        }
        rb.checkedAt = observed;
        const Vec3 pos = t.Position();
        const Quat rot = t.Rotation();
        const Vec3 scale = t.LossyScale();
        if (scale != rb.lastScale) {
            rb.lastScale = scale;
            RebuildCarried(rb);
        }
        const bool moved = pos != rb.lastPosition || rot != rb.lastRotation;
        rb.movedBySync = moved;
        btRigidBody& b = *rb.body;
        if (rb.isKinematic) {
            const btTransform now = ToBt(pos, rot);
            if (moved) {
                b.setWorldTransform(now);
                UpdateBodyProxies(rb);
            }
            if (stepping) {
                // Contacts need the mover's speed; Bullet reads it from the previous pose.
                btTransform from = ToBt(rb.stepPosition, rb.stepRotation);
                const float turned = 2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(rb.stepRotation, rot))));
                if (glm::distance(rb.stepPosition, pos) > kTeleportDistance || turned > kTeleportAngle) from = now;
                rb.atRest = !moved && rb.stepPosition == pos && rb.stepRotation == rot;
                btVector3 lin, ang;
                btTransformUtil::calculateVelocity(from, now, dt, lin, ang);
                b.setInterpolationWorldTransform(from);
                b.setLinearVelocity(lin);
                b.setAngularVelocity(ang);
                rb.stepPosition = pos;
                rb.stepRotation = rot;
            }
        } else if (moved) {
            const btTransform now = ToBt(pos, rot);
            b.setWorldTransform(now);
            b.setInterpolationWorldTransform(now);
            b.activate(true);
            UpdateBodyProxies(rb);
        }
        rb.lastPosition = pos;
        rb.lastRotation = rot;
    }

    void WriteBack() {
        for (Rigidbody* rb : bodies) {
            // A sleeping body has not moved since its last write, so its transform is left
            // untouched and its colliders need no new check.
            if (!rb->inWorld || rb->isKinematic || !rb->body->isActive()) continue;
            const btTransform& wt = rb->body->getWorldTransform();
            Transform& t = rb->GetTransform();
            t.SetPosition(ToVec(wt.getOrigin()));
            t.SetRotation(ToQuat(wt.getRotation()));
            // Compare against what the transform reads back, so rounding is no teleport.
            rb->lastPosition = t.Position();
            rb->lastRotation = t.Rotation();
            UpdateBodyProxies(*rb);
        }
    }

    // A kinematic body under a dynamic one was carried by the step: place it (and its triggers)
    // before overlaps are tested. Its speed is still taken from the step poses.
    void FollowCarriedKinematics() {
        for (Rigidbody* rb : bodies) {
            if (!rb->inWorld || !rb->isKinematic) continue;
            const Transform& t = rb->GetTransform();
            if (t.ChainStamp() <= rb->checkedAt) continue;  // nothing above it moved in the step
            const Vec3 pos = t.Position();
            const Quat rot = t.Rotation();
            if (pos == rb->lastPosition && rot == rb->lastRotation) continue;
            rb->body->setWorldTransform(ToBt(pos, rot));
            rb->lastPosition = pos;
            rb->lastRotation = rot;
            UpdateBodyProxies(*rb);
        }
    }

    // ---- joints ---------------------------------------------------------------------------

    void Release(Joint& j) {
        if (!j.constraint) return;
        dynamics.removeConstraint(j.constraint.get());
        j.constraint.reset();
        if (j.heldA) j.heldA->body->activate(true);
        if (j.heldB) j.heldB->body->activate(true);
        j.heldA = j.heldB = nullptr;
    }

    // A constraint refers to its bodies directly, so it must be gone before one of them leaves.
    // Release does not change the list of joints, so it can be called from this loop.
    void DropJointsOf(Rigidbody& rb) {
        for (Joint* j : joints) {
            if (j->heldA == &rb || j->heldB == &rb) Release(*j);
        }
    }

    void HoldJoints() {
        for (Joint* j : joints) {
            if (j->constraint) {
                // Bullet does not wake a sleeping body whose joint partner was moved by hand.
                if ((j->heldA && j->heldA->movedBySync) || (j->heldB && j->heldB->movedBySync)) {
                    j->heldA->body->activate(true);
                    if (j->heldB) j->heldB->body->activate(true);
                }
                continue;
            }
            // The bodies are looked up at each try, so a joint whose bodies are not ready is
            // simply tried again at the next sync.
            Rigidbody* a = j->GetComponent<Rigidbody>();
            if (!a || a->world != self || !a->inWorld) continue;
            Rigidbody* b = j->connectedBody.Get();
            // A joint connected to its own body is held to the world instead.
            if (b == a) b = nullptr;
            if (b && (b->world != self || !b->inWorld)) continue;  // waits for the other body
            j->constraint = j->CreateConstraint(*a, b);
            if (!j->constraint) continue;
            // Bullet's second argument turns collisions between the linked bodies off, hence the
            // negation.
            dynamics.addConstraint(j->constraint.get(), !j->enableCollision);
            // Kept apart from connectedBody, which may be changed or cleared while the constraint
            // still refers to these two.
            j->heldA = a;
            j->heldB = b;
            a->body->activate(true);
            if (b) b->body->activate(true);
        }
    }

    // ---- the step -------------------------------------------------------------------------

    void Sync(float dt, bool stepping) {
        if (!changed.empty()) {
            // In the order of the world's list, as a check of every collider would go, so that
            // rebuilds reach Bullet in the same order whatever order the writes came in.
            checking.swap(changed);
            std::sort(checking.begin(), checking.end(),
                      [](const Collider* a, const Collider* b) { return a->worldIndex < b->worldIndex; });
            for (Collider* c : checking) c->queued = false;
            for (Collider* c : checking) CheckCollider(*c);
            checking.clear();
        }
        const uint64_t now = Transform::Observe();
        for (size_t i = 0; i < bodies.size(); ++i) CheckBody(*bodies[i], dt, stepping, now);
        HoldJoints();
    }

    // A listener may remove itself or another while this runs. Such entries are skipped and stay
    // in place until the outermost run ends, since erasing them at once would shift the indexes of
    // a loop under way.
    void RunListeners(bool before, float dt) {
        ++listenerDepth;
        for (size_t i = 0; i < listeners.size(); ++i) {
            if (listeners[i].removed) continue;
            const StepListener& fn = before ? listeners[i].before : listeners[i].after;
            if (fn) fn(dt);
        }
        if (--listenerDepth == 0) std::erase_if(listeners, [](const Listener& l) { return l.removed; });
    }

    void FindOverlaps() {
        queryBroadphase.calculateOverlappingPairs(&queryDispatcher);
        btBroadphasePairArray& array = query.getPairCache()->getOverlappingPairArray();
        for (int i = 0; i < array.size(); ++i) {
            const btBroadphasePair& bp = array[i];
            auto* oa = static_cast<btCollisionObject*>(bp.m_pProxy0->m_clientObject);
            auto* ob = static_cast<btCollisionObject*>(bp.m_pProxy1->m_clientObject);
            auto* a = static_cast<Collider*>(oa->getUserPointer());
            auto* b = static_cast<Collider*>(ob->getUserPointer());
            if (!a->builtTrigger && !b->builtTrigger) continue;
            if (!a->body && !b->body) continue;
            if (a->body && a->body == b->body) continue;
            // The pair cache keeps pairs a while after their boxes part.
            if (!TestAabbAgainstAabb2(bp.m_pProxy0->m_aabbMin, bp.m_pProxy0->m_aabbMax, bp.m_pProxy1->m_aabbMin,
                                      bp.m_pProxy1->m_aabbMax)) {
                continue;
            }
            if (!Touching(*a, *b)) continue;
            events.AddOverlap(*a, *b);
        }
        overlapMemos.swap(nextOverlapMemos);
        nextOverlapMemos.clear();
    }

    // Whether the shapes of a trigger pair touch. Most overlaps rest (a parked machine in its
    // yard, a bar on its pick point), so the answer of the last step is kept while neither side
    // was moved or rebuilt; the test is a function of the two shapes and poses alone. Concave
    // shapes (the terrain) change under an edit without moving and are tested every step.
    bool Touching(Collider& a, Collider& b) {
        const bool convex = a.shape->isConvex() && b.shape->isConvex();
        const std::pair<uint64_t, uint64_t> key{a.CreationOrder(), b.CreationOrder()};
        if (convex) {
            if (const auto it = overlapMemos.find(key);
                it != overlapMemos.end() && it->second.versionA == a.poseVersion && it->second.versionB == b.poseVersion) {
                nextOverlapMemos.emplace(key, it->second);
                return it->second.touching;
            }
        }
        TouchProbe probe;
        query.contactPairTest(a.proxy.get(), b.proxy.get(), probe);
        if (convex) nextOverlapMemos.emplace(key, OverlapMemo{a.poseVersion, b.poseVersion, probe.touching});
        return probe.touching;
    }

    // Speed of a body at a point: its linear speed plus the part from turning. Turning at 2 rad/s
    // about y, a point 3 units along +x from the centre of mass moves at (0, 0, -6). Anything that
    // is not a body counts as standing still.
    Vec3 PreStepVelocityAt(const btCollisionObject* object, const Vec3& point) const {
        const Rigidbody* rb = RigidbodyOf(object);
        if (!rb) return Vec3(0.0f);
        const Vec3 com = ToVec(rb->body->getCenterOfMassPosition());
        return rb->preStepVelocity + glm::cross(rb->preStepAngular, point - com);
    }

    void FindContacts() {
        const int n = dispatcher.getNumManifolds();
        for (int m = 0; m < n; ++m) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            const btCollisionObject* o0 = manifold->getBody0();
            const btCollisionObject* o1 = manifold->getBody1();
            // A pair keeps the first point it is reported with: later points of the same
            // pair in this manifold would be dropped by the event list anyway.
            const Collider* last0 = nullptr;
            const Collider* last1 = nullptr;
            for (int k = 0; k < manifold->getNumContacts(); ++k) {
                const btManifoldPoint& cp = manifold->getContactPoint(k);
                if (cp.getDistance() > kContactSlop) continue;
                Collider* c0 = ColliderOf(o0, cp.m_index0);
                Collider* c1 = ColliderOf(o1, cp.m_index1);
                if (!c0 || !c1 || c0 == c1) continue;
                if (c0 == last0 && c1 == last1) continue;
                last0 = c0;
                last1 = c1;
                const Vec3 point = ToVec(cp.getPositionWorldOnB());
                const Vec3 normalOn0 = ToVec(cp.m_normalWorldOnB);  // from body 1 toward body 0
                const float speed = glm::length(PreStepVelocityAt(o0, point) - PreStepVelocityAt(o1, point));
                events.AddTouch(*c0, *c1, point, normalOn0, speed);
            }
        }
    }
};

// ---------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() {
    // Whatever is still registered lets go of this world without events.
    for (Joint* j : impl->joints) {
        impl->Release(*j);
        j->world = nullptr;
    }
    for (Rigidbody* rb : impl->bodies) {
        impl->RemoveFromWorld(*rb);
        rb->world = nullptr;
    }
    for (Collider* c : impl->colliders) {
        if (c->proxy) impl->query.removeCollisionObject(c->proxy.get());
        if (c->staticObject) impl->RemoveStatic(*c->staticObject);
        Impl::Unwatch(*c);
        c->queued = false;
        c->world = nullptr;
    }
}

// The world is made on first use, so an engine that has none yet gets one from the first call.
PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
    if (auto* w = engine.GetSystem<PhysicsWorld>()) return *w;
    return static_cast<PhysicsWorld&>(engine.AddSystem(std::make_unique<PhysicsWorld>()));
}

PhysicsWorld& PhysicsWorld::Current() { return Of(Engine::Current()); }

void PhysicsWorld::PhysicsStep(float dt) {
    Impl& w = *impl;
    // Starts from what game code has set, so the listeners below find Bullet's poses up to date.
    w.Sync(dt, true);
    w.RunListeners(true, dt);
    for (Rigidbody* rb : w.bodies) {
        // Saved after the listeners so that impulses they apply are included; FindContacts needs
        // these speeds.
        rb->preStepVelocity = ToVec(rb->body->getLinearVelocity());
        rb->preStepAngular = ToVec(rb->body->getAngularVelocity());
    }
    // Zero as the maximum of substeps makes Bullet advance once by exactly dt, with no time
    // carried over to the next call.
    w.dynamics.stepSimulation(dt, 0, dt);
    ++w.steps;
    w.WriteBack();
    // Must follow WriteBack, which moves the parents that carry these bodies, and precede
    // FindOverlaps, which tests the proxies where they stand.
    w.FollowCarriedKinematics();
    w.RunListeners(false, dt);
    w.events.BeginStep();
    w.FindOverlaps();
    w.FindContacts();
    w.events.EndStep();
    // Drained once both kinds of pairs are gathered, when neither Bullet's pair list nor its
    // manifolds are being walked.
    w.events.Drain();
}

Vec3 PhysicsWorld::Gravity() const { return impl->gravity; }

void PhysicsWorld::SetGravity(const Vec3& g) {
    impl->gravity = g;
    impl->dynamics.setGravity(ToBt(g));
    // Bullet passes new gravity on to active bodies only, so the sleeping ones are given it here.
    // They are not woken by this.
    for (Rigidbody* rb : impl->bodies) impl->ApplyGravity(*rb);
}

btDiscreteDynamicsWorld& PhysicsWorld::Bullet() { return impl->dynamics; }

// Either function may be empty and is then skipped. Ids count up from 1 and are not handed out
// again.
int PhysicsWorld::AddStepListener(StepListener beforeStep, StepListener afterStep) {
    const int id = impl->nextListenerId++;
    impl->listeners.push_back({id, std::move(beforeStep), std::move(afterStep)});
    return id;
}

void PhysicsWorld::RemoveStepListener(int id) {
    for (auto& l : impl->listeners) {
        if (l.id == id) l.removed = true;
    }
    // When this is called from a listener the entry is only marked, and RunListeners erases it at
    // the end.
    if (impl->listenerDepth == 0) std::erase_if(impl->listeners, [](const Impl::Listener& l) { return l.removed; });
}

// Passes false for stepping, so kinematic bodies are placed without using up the motion their
// speed is taken from.
void PhysicsWorld::SyncTransforms() { impl->Sync(Time::FixedDeltaTime(), false); }

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                           RaycastHit& hit, bool hitTriggers) {
    btVector3 from, to;
    float reach = 0.0f;
    if (!RaySegment(origin, direction, maxDistance, from, to, reach)) return false;
    ClosestRay cb(from, to, {layerMask, hitTriggers});
    impl->query.rayTest(from, to, cb);
    // On a miss, as on a ray that RaySegment turns down, `hit` is left as the caller passed it.
    if (!cb.hasHit()) return false;
    return Impl::FillHit(cb.m_collisionObject, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction, reach, hit);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t layerMask, bool hitTriggers) {
    std::vector<RaycastHit> out;
    btVector3 from, to;
    float reach = 0.0f;
    if (!RaySegment(origin, direction, maxDistance, from, to, reach)) return out;
    AllRays cb(from, to, {layerMask, hitTriggers});
    impl->query.rayTest(from, to, cb);
    for (int i = 0; i < cb.m_collisionObjects.size(); ++i) {
        RaycastHit h;
        if (Impl::FillHit(cb.m_collisionObjects[i], cb.m_hitPointWorld[i], cb.m_hitNormalWorld[i], cb.m_hitFractions[i], reach, h)) {
            out.push_back(h);
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        // Bullet's order follows its box tree, so hits at equal distance are put in order of
        // creation to give the same result each time.
        return a.distance != b.distance ? a.distance < b.distance : a.collider->CreationOrder() < b.collider->CreationOrder();
    });
    return out;
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    switch (object->getUserIndex()) {
        case kColliderObject:
            return static_cast<Collider*>(object->getUserPointer());
        case kBodyObject: {
            const auto* rb = static_cast<const Rigidbody*>(object->getUserPointer());
            if (rb->solids.empty()) return nullptr;
            // Valid because compound children are added in the order of `solids`. Bullet passes -1
            // where it has no child, and then the first solid stands for the body.
            if (childIndex >= 0 && static_cast<size_t>(childIndex) < rb->solids.size()) return rb->solids[childIndex];
            return rb->solids.front();
        }
        // Objects with another index belong to some other user of the Bullet world and have no
        // collider here.
        default:
            return nullptr;
    }
}

Rigidbody* PhysicsWorld::RigidbodyOf(const btCollisionObject* object) {
    if (!object || object->getUserIndex() != kBodyObject) return nullptr;
    return static_cast<Rigidbody*>(object->getUserPointer());
}

void PhysicsWorld::WakeBodiesIn(const Bounds& box) { impl->WakeBodiesIn(ToBt(box.Min()), ToBt(box.Max())); }

uint64_t PhysicsWorld::StepCount() const { return impl->steps; }

uint64_t PhysicsWorld::ColliderChecks() const { return impl->checks; }

void PhysicsWorld::MarkChanged(Collider& c) {
    if (c.world == this) impl->Enqueue(c);
}

size_t PhysicsWorld::OverlapCount() const { return impl->events.OverlapCount(); }

void PhysicsWorld::Register(Collider& c) {
    if (c.world == this) return;
    c.world = this;
    // Lets Unregister find the entry without a search.
    c.worldIndex = impl->colliders.size();
    impl->colliders.push_back(&c);
    impl->Build(c);
}

void PhysicsWorld::Unregister(Collider& c, bool deliverExits) {
    if (c.world != this) return;
    impl->events.Release(c, deliverExits);
    impl->Dequeue(c);
    impl->Unbuild(c);
    auto& list = impl->colliders;
    list[c.worldIndex] = list.back();
    list[c.worldIndex]->worldIndex = c.worldIndex;
    list.pop_back();
    c.world = nullptr;
    if (deliverExits) impl->events.Drain();
}

void PhysicsWorld::Register(Rigidbody& rb) {
    if (rb.world == this) return;
    rb.world = this;
    rb.worldIndex = impl->bodies.size();
    impl->bodies.push_back(&rb);
    Transform& t = rb.GetTransform();
    rb.lastPosition = rb.stepPosition = t.Position();
    rb.lastRotation = rb.stepRotation = t.Rotation();
    rb.lastScale = t.LossyScale();
    rb.checkedAt = 0;
    rb.atRest = false;
    const btTransform pose = ToBt(rb.lastPosition, rb.lastRotation);
    rb.body->setWorldTransform(pose);
    rb.body->setInterpolationWorldTransform(pose);
    rb.applied.valid = false;
    impl->RebuildCompound(rb);
    impl->AddToWorld(rb);
    impl->ApplySettings(rb, true);
    // Colliders already in the world below this body now belong to it.
    for (Collider* c : rb.GetGameObject().GetComponentsInChildren<Collider>()) {
        if (c->world == this && impl->FindBodyFor(*c) != c->body) impl->Rebuild(*c);
    }
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
    if (rb.world != this) return;
    // Goes first, while both bodies of each joint are still in the world and can be woken.
    impl->DropJointsOf(rb);
    impl->RemoveFromWorld(rb);
    rb.world = nullptr;
    auto& list = impl->bodies;
    list[rb.worldIndex] = list.back();
    list[rb.worldIndex]->worldIndex = rb.worldIndex;
    list.pop_back();
    // Its colliders become static (or join a body further up).
    impl->RebuildCarried(rb);
}

// Builds no constraint yet: HoldJoints does that at the next sync in which the bodies are in the
// world.
void PhysicsWorld::Register(Joint& j) {
    if (j.world == this) return;
    j.world = this;
    j.worldIndex = impl->joints.size();
    impl->joints.push_back(&j);
}

void PhysicsWorld::Unregister(Joint& j) {
    if (j.world != this) return;
    impl->Release(j);
    auto& list = impl->joints;
    list[j.worldIndex] = list.back();
    list[j.worldIndex]->worldIndex = j.worldIndex;
    list.pop_back();
    j.world = nullptr;
}

void PhysicsWorld::ApplySettings(Rigidbody& rb) {
    // Applies changed fields at once instead of at the next sync. A body outside this world is
    // left alone, as registering applies its settings in full.
    if (rb.world == this) impl->ApplySettings(rb, false);
}

}  // namespace gb
