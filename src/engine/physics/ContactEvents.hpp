#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/Collider.hpp"

namespace gb {

class Component;
class GameObject;

/// The trigger overlaps and solid contacts of one physics world from one step to the next, and
/// the events they give (the rules are written down at PhysicsWorld).
///
/// Each step the world reports what overlaps and touches now, between BeginStep() and
/// EndStep(); the differences with the step before are queued as events, which Drain()
/// delivers. Pairs are keyed by the colliders' creation orders, the lower first.
class ContactEvents {
public:
    /// Starts a step's report.
    void BeginStep();
    /// A trigger pair whose shapes overlap in this step (either order; repeats are merged).
    void AddOverlap(Collider& a, Collider& b);
    /// Two solid colliders touching in this step: a contact `point`, the world `normalTowardA`
    /// from b toward a, and their relative `speed` (m/s) before the step.
    void AddTouch(Collider& a, Collider& b, const Vec3& point, const Vec3& normalTowardA, float speed);
    /// Ends the report: queues enter, stay and exit events for the trigger pairs, and a collision
    /// event for each solid pair that touches now and did not before.
    void EndStep();

    /// Forgets every pair `c` is in; with `deliver`, the overlaps that had begun get their exit
    /// queued (not heard by objects being torn down when `c`'s own object is).
    void Release(Collider& c, bool deliver);

    /// Delivers the queued events in order; events raised meanwhile join the end of the queue.
    void Drain();

    /// Trigger pairs overlapping as of the last step.
    size_t OverlapCount() const { return pairs.size(); }

private:
    struct Pair {
        uint64_t a, b;  // creation orders, a < b
        Collider* ca;
        Collider* cb;
        bool announced = false;  // its enter has gone out, so it owes an exit
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
    };
    struct Contact {
        uint64_t a, b;
        Collider* ca;
        Collider* cb;
        Vec3 point;
        Vec3 normalTowardA;
        float speed;
        bool operator<(const Contact& o) const { return a != o.a ? a < o.a : b < o.b; }
    };
    enum class EventKind { Enter, Stay, Exit, Collide };
    struct Event {
        EventKind kind;
        Ref<Collider> a, b;
        Ref<GameObject> bodyA, bodyB;  // the objects of the bodies at the time of the event
        uint64_t ka = 0, kb = 0;
        Collision onA, onB;
        bool skipDoomed = false;  // objects being destroyed hear nothing (their teardown caused it)
    };

    void QueueOverlapChanges();
    void QueueNewTouches();
    void Queue(EventKind kind, const Pair& p, bool skipDoomed = false);
    Pair* FindPair(uint64_t a, uint64_t b);
    bool StillCurrent(const Event& e);
    void CollectReceivers(const Collider& c, GameObject* bodyObject);
    void Deliver(const Event& e);
    static void Send(EventKind kind, Component& r, Collider& other, const Collision& collision);
    static bool Hears(const Component& r, const Event& e);
    static bool Doomed(const Collider& c);
    static GameObject* BodyObject(const Collider& c);

    std::vector<Pair> pairs, nextPairs;
    std::vector<Contact> contacts, nextContacts;
    std::vector<Event> events;
    std::vector<Component*> receivers;
    bool draining = false;
};

}  // namespace gb
