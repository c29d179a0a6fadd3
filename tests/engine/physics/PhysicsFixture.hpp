#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"

namespace gb::test {

/// Writes every trigger and collision event it gets to a shared log as "<label><kind>" with
/// kind E(nter), S(tay), X (exit) or C (collision), e.g. "zE".
class PhysicsProbe : public Behaviour {
public:
    std::string label;
    static std::vector<std::string> log;
    static std::vector<std::string> others;  // the other side's object name, per log entry

    void OnTriggerEnter(Collider& other) override { Record("E", other); }
    void OnTriggerStay(Collider& other) override { Record("S", other); }
    void OnTriggerExit(Collider& other) override { Record("X", other); }
    void OnCollisionEnter(Collision& c) override {
        lastCollision = c;
        Record("C", *c.collider);
    }
    Collision lastCollision;

private:
    void Record(const char* kind, Collider& other) {
        log.push_back(label + kind);
        others.push_back(other.GetGameObject().name);
    }
};

/// Builds small physics worlds in code.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        StaticState::ResetAll();
        PhysicsProbe::log.clear();
        PhysicsProbe::others.clear();
    }

public:
    /// The log so far joined by spaces, then cleared.
    static std::string TakeLog() {
        std::string s;
        for (const auto& e : PhysicsProbe::log) s += (s.empty() ? "" : " ") + e;
        PhysicsProbe::log.clear();
        PhysicsProbe::others.clear();
        return s;
    }

    static GameObject& Box(Engine& engine, const std::string& name, const Vec3& position, const Vec3& size,
                           bool trigger = false, Transform* parent = nullptr) {
        GameObject& o = engine.CreateObject(name, parent);
        o.SetActive(false);  // fields first, then the creation steps
        o.GetTransform().SetPosition(position);
        auto* box = o.AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        o.SetActive(true);
        return o;
    }

    static GameObject& Ball(Engine& engine, const std::string& name, const Vec3& position, float radius,
                            bool trigger = false) {
        GameObject& o = engine.CreateObject(name);
        o.SetActive(false);
        o.GetTransform().SetPosition(position);
        auto* s = o.AddComponent<SphereCollider>();
        s->radius = radius;
        s->isTrigger = trigger;
        o.SetActive(true);
        return o;
    }

    static Rigidbody& Body(GameObject& o, bool kinematic = false) {
        auto* rb = o.AddComponent<Rigidbody>();
        rb->SetKinematic(kinematic);
        return *rb;
    }

    static PhysicsProbe& Probe(GameObject& o, const std::string& label) {
        auto* p = o.AddComponent<PhysicsProbe>();
        p->label = label;
        return *p;
    }
};

}  // namespace gb::test
