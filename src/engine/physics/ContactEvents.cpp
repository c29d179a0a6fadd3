/*
 * Turns each step's raw overlaps and touches into enter, stay, exit and collide events by
 * comparing sorted lists with those of the step before. Between BeginStep and EndStep the Add
 * calls fill the next lists; EndStep sorts and compares them, queues the events and swaps the
 * lists into place. Drain then offers each event to the components on side a and after that to
 * those on side b, checking the pair again in between because handlers may have ended it.
 */
#include "engine/physics/ContactEvents.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace gb {

void ContactEvents::BeginStep() {
    nextPairs.clear();
    nextContacts.clear();
}

void ContactEvents::AddOverlap(Collider& a, Collider& b) {
    // The lower serial goes first, so both argument orders give one key and repeats can merge:
    // serials 7 and 3 become the pair 3, 7.
    nextPairs.push_back(a.serial < b.serial ? Pair{a.serial, b.serial, &a, &b} : Pair{b.serial, a.serial, &b, &a});
}

void ContactEvents::AddTouch(Collider& a, Collider& b, const Vec3& point, const Vec3& normalTowardA, float speed) {
    if (a.serial < b.serial) {
        nextContacts.push_back({a.serial, b.serial, &a, &b, point, normalTowardA, speed});
    } else {
        // Swapping the sides flips the normal too, so it still points toward the collider stored
        // as a.
        nextContacts.push_back({b.serial, a.serial, &b, &a, point, -normalTowardA, speed});
    }
}

void ContactEvents::EndStep() {
    QueueOverlapChanges();
    QueueNewTouches();
}

void ContactEvents::QueueOverlapChanges() {
    std::sort(nextPairs.begin(), nextPairs.end());
    nextPairs.erase(std::unique(nextPairs.begin(), nextPairs.end(),
                                [](const Pair& x, const Pair& y) { return x.a == y.a && x.b == y.b; }),
                    nextPairs.end());
    size_t i = 0, j = 0;
    // Walks two sorted lists together: a key found only in pairs has ended, one only in nextPairs
    // has begun, one in both goes on. With old pairs 1-2 and 1-3 and new pairs 1-3 and 2-3, 1-2
    // exits, 1-3 stays, and 2-3 enters and stays.
    while (i < pairs.size() || j < nextPairs.size()) {
        if (j == nextPairs.size() || (i < pairs.size() && pairs[i] < nextPairs[j])) {
            if (pairs[i].announced) Queue(EventKind::Exit, pairs[i]);
            ++i;
        } else if (i == pairs.size() || nextPairs[j] < pairs[i]) {
            Queue(EventKind::Enter, nextPairs[j]);
            Queue(EventKind::Stay, nextPairs[j++]);
        } else {
            // The new entry starts unannounced, so the flag must be carried over or the later exit
            // would be lost.
            nextPairs[j].announced = pairs[i++].announced;
            Queue(EventKind::Stay, nextPairs[j++]);
        }
    }
    // The new list is sorted and free of repeats, as FindPair's binary search needs; the old one
    // is cleared by the next BeginStep.
    std::swap(pairs, nextPairs);
}

void ContactEvents::QueueNewTouches() {
    // Stable: a pair keeps the first point it was reported with.
    std::stable_sort(nextContacts.begin(), nextContacts.end());
    nextContacts.erase(std::unique(nextContacts.begin(), nextContacts.end(),
                                   [](const Contact& x, const Contact& y) { return x.a == y.a && x.b == y.b; }),
                       nextContacts.end());
    size_t i = 0;
    for (const Contact& c : nextContacts) {
        while (i < contacts.size() && contacts[i] < c) ++i;
        if (i < contacts.size() && contacts[i].a == c.a && contacts[i].b == c.b) continue;
        Event e{EventKind::Collide, c.ca, c.cb, BodyObject(*c.ca), BodyObject(*c.cb), c.a, c.b, {}, {}};
        // Each side is told about the other, so onB below takes side a's data and the negated
        // normal.
        e.onA = {c.cb, c.cb->body, c.cb->body ? &c.cb->body->GetGameObject() : &c.cb->GetGameObject(),
                 c.point, c.normalTowardA, c.speed};
        e.onB = {c.ca, c.ca->body, c.ca->body ? &c.ca->body->GetGameObject() : &c.ca->GetGameObject(),
                 c.point, -c.normalTowardA, c.speed};
        events.push_back(std::move(e));
    }
    std::swap(contacts, nextContacts);
}

void ContactEvents::Release(Collider& c, bool deliver) {
    // A collider leaving because its object is being torn down: the exits go to the others.
    const bool doomed = deliver && c.GetGameObject().IsDestroyPending();
    for (const Pair& p : pairs) {
        if ((p.ca == &c || p.cb == &c) && deliver && p.announced) Queue(EventKind::Exit, p, doomed);
    }
    // Erasing keeps the order of what remains, so both lists stay sorted for the next comparison
    // and lookup.
    std::erase_if(pairs, [&](const Pair& p) { return p.ca == &c || p.cb == &c; });
    std::erase_if(contacts, [&](const Contact& k) { return k.ca == &c || k.cb == &c; });
}

GameObject* ContactEvents::BodyObject(const Collider& c) { return c.body ? &c.body->GetGameObject() : nullptr; }

void ContactEvents::Queue(EventKind kind, const Pair& p, bool skipDoomed) {
    Event e{kind, p.ca, p.cb, BodyObject(*p.ca), BodyObject(*p.cb), p.a, p.b, {}, {}, skipDoomed};
    events.push_back(std::move(e));
}

ContactEvents::Pair* ContactEvents::FindPair(uint64_t a, uint64_t b) {
    const Pair key{a, b, nullptr, nullptr};
    const auto it = std::lower_bound(pairs.begin(), pairs.end(), key);
    return it != pairs.end() && it->a == a && it->b == b ? &*it : nullptr;
}

// ---- delivery -------------------------------------------------------------------------------

void ContactEvents::CollectReceivers(const Collider& c, GameObject* bodyObject) {
    receivers.clear();
    GameObject& own = c.GetGameObject();
    for (const auto& comp : own.Components()) receivers.push_back(comp.get());
    // When the body sits on the collider's own object, adding its components again would deliver
    // the event to them twice.
    if (bodyObject && bodyObject != &own) {
        for (const auto& comp : bodyObject->Components()) receivers.push_back(comp.get());
    }
}

bool ContactEvents::StillCurrent(const Event& e) {
    switch (e.kind) {
        case EventKind::Enter:
        case EventKind::Stay:
            return FindPair(e.ka, e.kb) != nullptr;
        case EventKind::Collide: {
            const Collider* a = e.a.Get();
            const Collider* b = e.b.Get();
            return a && b && a->world && b->world;
        }
        case EventKind::Exit:
            // The pair of an exit has already left the list, so there is nothing to look up.
            return true;
    }
    return true;
}

void ContactEvents::Send(EventKind kind, Component& r, Collider& other, const Collision& collision) {
    switch (kind) {
        case EventKind::Enter:
            r.OnTriggerEnter(other);
            break;
        case EventKind::Stay:
            r.OnTriggerStay(other);
            break;
        case EventKind::Exit:
            r.OnTriggerExit(other);
            break;
        case EventKind::Collide: {
            // Each receiver gets a fresh copy, so a change made by one handler does not reach the
            // next.
            Collision copy = collision;
            r.OnCollisionEnter(copy);
            break;
        }
    }
}

bool ContactEvents::Hears(const Component& r, const Event& e) {
    return r.IsActiveAndEnabled() && !(e.skipDoomed && r.GetGameObject().IsDestroyPending());
}

// Destroyed in this step (itself, its object or an ancestor), though still readable.
bool ContactEvents::Doomed(const Collider& c) {
    if (c.IsDestroyPending()) return true;
    for (const Transform* t = &c.GetTransform(); t; t = t->Parent()) {
        if (t->GetGameObject().IsDestroyPending()) return true;
    }
    return false;
}

void ContactEvents::Deliver(const Event& e) {
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    if (!a || !b || !StillCurrent(e)) return;
    // Once a handler has destroyed one side, the pair starts or goes on no more: two pipes
    // reaching one slot in the same step do not both take it.
    if (e.kind != EventKind::Exit && (Doomed(*a) || Doomed(*b))) return;
    // Marked before any handler runs, so a Release from inside one still queues the exit.
    // StillCurrent has just found this pair, so the lookup cannot return null.
    if (e.kind == EventKind::Enter) FindPair(e.ka, e.kb)->announced = true;
    CollectReceivers(*a, e.bodyA.Get());
    for (Component* r : receivers) {
        if (Hears(*r, e)) Send(e.kind, *r, *b, e.onA);
    }
    // A receiver may have ended the pair meanwhile.
    if (!e.b.Get() || !e.a.Get() || !StillCurrent(e)) return;
    if (e.kind != EventKind::Exit && (Doomed(*a) || Doomed(*b))) return;
    CollectReceivers(*b, e.bodyB.Get());
    for (Component* r : receivers) {
        if (Hears(*r, e)) Send(e.kind, *r, *a, e.onB);
    }
}

void ContactEvents::Drain() {
    // A nested call from a handler returns at once; the outer loop reaches whatever was queued
    // meanwhile.
    if (draining) return;
    draining = true;
    for (size_t i = 0; i < events.size(); ++i) {
        // Copied because a handler may queue events, and growing the vector would invalidate a
        // reference.
        const Event e = events[i];
        Deliver(e);
    }
    events.clear();
    draining = false;
}

}  // namespace gb
