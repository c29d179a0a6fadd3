#include <functional>

#include "PhysicsFixture.hpp"

namespace gb::test {
namespace {

/// A zone (static trigger box, 2 m, probe "z") at the origin and a mover (kinematic body with a
/// 1 m solid box, probe "m") that the script moves along x. The boxes overlap for |x| <= 1.5.
struct Scene {
    Engine& engine;
    GameObject* zone = nullptr;
    GameObject* mover = nullptr;
    Ref<GameObject> moverRef;  // the mover may be destroyed by the script
};

struct Step {
    float moverX;
    std::function<void(Scene&)> before;  // runs before the frame; its events count to this step
};

struct Row {
    const char* name;
    std::function<void(Scene&)> build;  // sets zone and mover
    std::vector<Step> steps;
    const char* expected;  // each step's events ("-" for none), steps separated by " | "
};

class TriggerEventsTest : public PhysicsTest {};

void ZoneAndMover(Scene& s) {
    s.zone = &PhysicsTest::Box(s.engine, "Zone", {0, 0, 0}, Vec3(2.0f), true);
    PhysicsTest::Probe(*s.zone, "z");
    s.mover = &PhysicsTest::Box(s.engine, "Mover", {-5, 0, 0}, Vec3(1.0f));
    PhysicsTest::Body(*s.mover, true);
    PhysicsTest::Probe(*s.mover, "m");
}

TEST_F(TriggerEventsTest, ScriptedMotionGivesEnterStayExitSequences) {
    auto disableZoneCollider = [](Scene& s) { s.zone->GetComponent<Collider>()->SetEnabled(false); };
    auto enableZoneCollider = [](Scene& s) { s.zone->GetComponent<Collider>()->SetEnabled(true); };
    // A pair's answer is kept while neither side moves; a zone that is resized or moved is not.
    auto zoneSize = [](float size) {
        return [size](Scene& s) {
            auto* box = s.zone->GetComponent<BoxCollider>();
            box->size = Vec3(size);
            box->MarkChanged();
        };
    };
    auto zoneAtX = [](float x) { return [x](Scene& s) { s.zone->GetTransform().SetPosition({x, 0, 0}); }; };
    const std::vector<Row> rows = {
        {"kinematic body passes through", ZoneAndMover,
         {{-3, {}}, {-1, {}}, {0, {}}, {1, {}}, {3, {}}, {4, {}}},
         "- | zE mE zS mS | zS mS | zS mS | zX mX | -"},
        {"resting mover: the zone grows to reach it, then shrinks back", ZoneAndMover,
         {{2, {}}, {2, zoneSize(4.0f)}, {2, {}}, {2, zoneSize(2.0f)}, {2, {}}},
         "- | zE mE zS mS | zS mS | zX mX | -"},
        {"resting mover: the zone is moved just clear (boxes still overlapping) and back", ZoneAndMover,
         {{0, {}}, {0, {}}, {0, zoneAtX(1.52f)}, {0, {}}, {0, zoneAtX(1.0f)}},
         "zE mE zS mS | zS mS | zX mX | - | zE mE zS mS"},
        {"trigger collider disabled and enabled inside", ZoneAndMover,
         {{0, {}}, {0, disableZoneCollider}, {0, {}}, {0, enableZoneCollider}},
         "zE mE zS mS | zX mX | - | zE mE zS mS"},
        {"disabled probe hears nothing, the other side still does", ZoneAndMover,
         {{0, {}}, {0, [](Scene& s) { s.zone->GetComponent<PhysicsProbe>()->SetEnabled(false); }}, {3, {}}},
         "zE mE zS mS | mS | mX"},
        {"mover's collider disabled inside", ZoneAndMover,
         {{0, {}}, {0, [](Scene& s) { s.mover->GetComponent<Collider>()->SetEnabled(false); }}, {0, {}}},
         "zE mE zS mS | zX mX | -"},
        {"mover deactivated inside: only the zone hears the exit", ZoneAndMover,
         {{0, {}}, {0, [](Scene& s) { s.mover->SetActive(false); }}, {0, {}},
          {0, [](Scene& s) { s.mover->SetActive(true); }}},
         "zE mE zS mS | zX | - | zE mE zS mS"},
        {"zone deactivated inside", ZoneAndMover,
         {{0, {}}, {0, [](Scene& s) { s.zone->SetActive(false); }}, {0, {}}},
         "zE mE zS mS | mX | -"},
        {"mover destroyed: no more stays, the exit when it is gone at the end of the frame", ZoneAndMover,
         {{0, {}}, {0, [](Scene& s) { s.engine.Destroy(*s.mover); }}, {0, {}}},
         "zE mE zS mS | zX | -"},
        {"zone destroyed", ZoneAndMover,
         {{0, {}}, {0, [](Scene& s) { s.engine.Destroy(*s.zone); }}, {0, {}}},
         "zE mE zS mS | mX | -"},
        {"rigid body removed inside: a static-static pair ends", ZoneAndMover,
         {{0, {}}, {0, [](Scene& s) { s.engine.Destroy(*s.mover->GetComponent<Rigidbody>()); }}, {0, {}}},
         "zE mE zS mS | zS mS | zX mX"},
        {"static trigger and static collider give nothing",
         [](Scene& s) {
             s.zone = &PhysicsTest::Box(s.engine, "Zone", {0, 0, 0}, Vec3(2.0f), true);
             PhysicsTest::Probe(*s.zone, "z");
             s.mover = &PhysicsTest::Box(s.engine, "Mover", {0, 0, 0}, Vec3(1.0f));
             PhysicsTest::Probe(*s.mover, "m");
         },
         {{0, {}}, {0.5f, {}}},
         "- | -"},
        {"trigger on the moving body, solid static zone",
         [](Scene& s) {
             s.zone = &PhysicsTest::Box(s.engine, "Zone", {0, 0, 0}, Vec3(2.0f));
             PhysicsTest::Probe(*s.zone, "z");
             s.mover = &PhysicsTest::Box(s.engine, "Mover", {-5, 0, 0}, Vec3(1.0f), true);
             PhysicsTest::Body(*s.mover, true);
             PhysicsTest::Probe(*s.mover, "m");
         },
         {{-1, {}}, {3, {}}},
         "zE mE zS mS | zX mX"},
        {"sphere near the box corner, inside both bounding boxes, touches nothing",
         [](Scene& s) {
             s.zone = &PhysicsTest::Box(s.engine, "Zone", {0, 0, 0}, Vec3(2.0f), true);
             PhysicsTest::Probe(*s.zone, "z");
             // Corner distance 0.3·√3 ≈ 0.52 > radius 0.5 while each axis gap 0.3 < 0.5.
             s.mover = &PhysicsTest::Ball(s.engine, "Mover", {1.3f, 1.3f, 1.3f}, 0.5f);
             PhysicsTest::Body(*s.mover, true);
             PhysicsTest::Probe(*s.mover, "m");
         },
         {{1.3f, {}}, {1.3f, {}}},
         "- | -"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StaticState::ResetAll();
        TakeLog();
        Engine engine;
        Scene scene{engine, nullptr, nullptr, {}};
        row.build(scene);
        scene.moverRef = scene.mover;
        std::string got;
        for (size_t i = 0; i < row.steps.size(); ++i) {
            const Step& step = row.steps[i];
            if (step.before) step.before(scene);
            GameObject* mover = scene.moverRef.Get();
            if (mover && mover->GetComponent<Rigidbody>()) {
                Vec3 p = mover->GetTransform().Position();
                p.x = step.moverX;
                mover->GetTransform().SetPosition(p);
            }
            engine.Frame(0.02f);
            const std::string events = TakeLog();
            got += (i ? " | " : "") + (events.empty() ? "-" : events);
        }
        EXPECT_EQ(got, row.expected);
    }
}

TEST_F(TriggerEventsTest, SphereMovedOntoTheCornerStartsTouching) {
    // The companion of the near-miss row: the same corner, now close enough.
    Engine engine;
    GameObject& zone = Box(engine, "Zone", {0, 0, 0}, Vec3(2.0f), true);
    Probe(zone, "z");
    GameObject& ball = Ball(engine, "Ball", {1.3f, 1.3f, 1.3f}, 0.5f);
    Body(ball, true);
    engine.Frame(0.02f);
    EXPECT_EQ(TakeLog(), "");
    ball.GetTransform().SetPosition({1.25f, 1.25f, 1.25f});  // 0.25·√3 ≈ 0.43 < 0.5
    engine.Frame(0.02f);
    EXPECT_EQ(TakeLog(), "zE zS");
    EXPECT_EQ(PhysicsWorld::Of(engine).OverlapCount(), 1u);
}

TEST_F(TriggerEventsTest, StayIsCountedOncePerPhysicsStepLikeAFloatBar) {
    // A bar filled by 0.005 per stay, as parking spots do: after N overlapping steps it holds
    // exactly the float sum of N additions, whatever the frame rate.
    Engine engine;
    GameObject& spot = Box(engine, "Spot", {0, 0, 0}, Vec3(4.0f), true);
    Probe(spot, "s");
    GameObject& car = Box(engine, "Car", {0, 0, 0}, Vec3(1.0f));
    Body(car, true);

    // Frames of 0.03 s: some frames hold one physics step, some two.
    float bar = 0.0f;
    int stays = 0;
    while (PhysicsWorld::Of(engine).StepCount() < 250) {
        engine.Frame(0.03f);
        for (const auto& e : PhysicsProbe::log) {
            if (e == "sS") {
                bar += 0.005f;
                ++stays;
            }
        }
        PhysicsProbe::log.clear();
    }
    const auto steps = static_cast<int>(PhysicsWorld::Of(engine).StepCount());
    float expected = 0.0f;
    for (int i = 0; i < steps; ++i) expected += 0.005f;
    EXPECT_EQ(stays, steps);
    EXPECT_EQ(bar, expected);
}

TEST_F(TriggerEventsTest, EventsReachTheBodyOwnerOnceAndCarryTheOtherCollider) {
    Engine engine;
    GameObject& zone = Box(engine, "Zone", {0, 0, 0}, Vec3(2.0f), true);
    Probe(zone, "z");
    GameObject& root = engine.CreateObject("Truck");
    root.GetTransform().SetPosition({0, 0, 0});
    Body(root, true);
    Probe(root, "r");
    GameObject& bed = Box(engine, "Bed", {0, 0, 0}, Vec3(1.0f), false, &root.GetTransform());
    Probe(bed, "b");
    GameObject& cab = Box(engine, "Cab", {0.2f, 0, 0}, Vec3(0.5f), false, &root.GetTransform());
    engine.Frame(0.02f);
    // Two pairs (zone-bed, zone-cab); the root hears both, the bed only its own.
    EXPECT_EQ(TakeLog(), "zE bE rE zS bS rS zE rE zS rS");
    EXPECT_EQ(bed.GetComponent<Collider>()->GetAttachedRigidbody(), root.GetComponent<Rigidbody>());
    EXPECT_EQ(cab.GetComponent<Collider>()->GetAttachedRigidbody(), root.GetComponent<Rigidbody>());

    engine.Frame(0.02f);
    std::vector<std::string> zoneOthers, truckOthers;
    for (size_t i = 0; i < PhysicsProbe::log.size(); ++i) {
        (PhysicsProbe::log[i][0] == 'z' ? zoneOthers : truckOthers).push_back(PhysicsProbe::others[i]);
    }
    EXPECT_EQ(zoneOthers, (std::vector<std::string>{"Bed", "Cab"}));
    EXPECT_EQ(truckOthers, (std::vector<std::string>{"Zone", "Zone", "Zone"}));
}

TEST_F(TriggerEventsTest, KinematicToolOnAFallingMachineMeetsTheTriggerOnTheSameStep) {
    // The bucket (kinematic, with a trigger) rides on a falling machine body; the step that
    // carries it into the sand reports the overlap, not the one after.
    Engine engine;
    GameObject& sand = Box(engine, "Sand", {0, 0, 0}, {4, 1, 4});
    Probe(sand, "s");
    GameObject& machine = Box(engine, "Machine", {0, 3, 0}, Vec3(1.0f));
    Body(machine).SetUseGravity(false);
    machine.GetComponent<Rigidbody>()->SetVelocity({0, -10, 0});  // 0.2 m per step
    GameObject& bucket = Box(engine, "Bucket", {0, 1.6f, 0}, Vec3(0.2f), true, &machine.GetTransform());
    Body(bucket, true);
    int steps = 0;
    while (PhysicsProbe::log.empty() && steps < 20) {
        engine.Frame(0.02f);
        ++steps;
    }
    // The bucket's bottom starts at 1.5 and the sand's top is at 0.5: 1 m, five steps.
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(TakeLog(), "sE sS");
}

/// Deactivates another object from inside its stay, as markers hide what they counted.
class HideOnStay : public Behaviour {
public:
    Ref<GameObject> victim;
    void OnTriggerStay(Collider&) override {
        if (GameObject* v = victim.Get()) v->SetActive(false);
    }
};
GB_REGISTER(HideOnStay);

TEST_F(TriggerEventsTest, HidingAnObjectFromAHandlerEndsItsPairsBeforeTheirLaterEvents) {
    Engine engine;
    GameObject& marker = Box(engine, "Marker", {0, 0, 0}, Vec3(4.0f), true);
    Probe(marker, "k");
    GameObject& a = Box(engine, "A", {0, 0, 0}, Vec3(1.0f));
    Body(a, true);
    GameObject& b = Box(engine, "B", {1, 0, 0}, Vec3(1.0f));
    Body(b, true);
    Probe(b, "b");
    marker.AddComponent<HideOnStay>()->victim = &b;
    engine.Frame(0.02f);
    // The stay of pair (marker, A) hides B before B's pair was announced: no events for it at
    // all, not even an exit.
    EXPECT_EQ(TakeLog(), "kE kS");
    engine.Frame(0.02f);
    EXPECT_EQ(TakeLog(), "kS");
}

/// Takes the slot it enters and destroys the slot (the marker's parent), as pipes do.
class SnapIntoSlot : public Behaviour {
public:
    static int snapped;
    void OnTriggerEnter(Collider& other) override {
        if (!other.CompareTag("PipePos")) return;
        ++snapped;
        Engine::Current().Destroy(other.GetTransform().Root()->GetGameObject());
    }
};
int SnapIntoSlot::snapped = 0;
GB_REGISTER(SnapIntoSlot);

TEST_F(TriggerEventsTest, TwoPipesReachingOneSlotInTheSameStepSnapOnce) {
    SnapIntoSlot::snapped = 0;
    Engine engine;
    GameObject& slot = engine.CreateObject("Slot");
    GameObject& marker = Box(engine, "Marker", {0, 0, 0}, Vec3(2.0f), true, &slot.GetTransform());
    marker.tag = "PipePos";
    for (const char* name : {"Pipe1", "Pipe2"}) {
        GameObject& pipe = Box(engine, name, {0, 0, 0}, Vec3(0.5f));
        Body(pipe, true);
        pipe.AddComponent<SnapIntoSlot>();
    }
    engine.Frame(0.02f);
    EXPECT_EQ(SnapIntoSlot::snapped, 1);
    EXPECT_EQ(engine.Find("/Slot"), nullptr);  // gone at the end of that step
}

}  // namespace
}  // namespace gb::test
