/*
 * Runs a radar rig through whole engine frames and checks which marker it shows for a tracked
 * target. Build makes the rig, the machine with its reference point, and the target, then hands
 * the last two to the machine's registering component. The frames let that registration reach the
 * rig, which moves to the machine and picks a marker by distance. Visibility is read from the
 * marker's layer, so both markers exist at once and just one is on the radar layer.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Engine.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/StaticState.hpp"
#include "game/missions/RadarObjectScript.hpp"
#include "game/missions/RadarScript.hpp"
#include "support/TempContent.hpp"

namespace gb {
namespace {

/// A radar rig with a range of 50, a machine with a reference point, and a target `distance`
/// units ahead of it and a little to the side.
class RadarTest : public ::testing::Test {
protected:
    void SetUp() override {
        StaticState::ResetAll();
        content.Write("prefabs/Marker.json", R"({"root": {"name": "Marker"}})");
    }
    void TearDown() override { StaticState::ResetAll(); }

    // Sets up the scene without running a frame, so the caller has to advance the engine before
    // reading any marker. The rig, target and help pointers belong to the engine passed in and are
    // replaced on the next call.
    void Build(Engine& engine, float distance) {
        rig = engine.CreateObject("Radar").AddComponent<RadarScript>();
        rig->radarTemplate = {"Marker"};
        rig->switchDistance = 50.0f;
        target = &engine.CreateObject("Target");
        // The offset runs along world z from the machine's position, so the separation is exactly
        // `distance`: 80 puts the target at (10, 0, 80).
        target->GetTransform().SetPosition(Vec3(10.0f, 0.0f, 0.0f) + Vec3(0.0f, 0.0f, distance));
        // The target starts inactive so that the later check for an active target shows it was
        // switched on during the frames.
        target->SetActive(false);
        GameObject& machine = engine.CreateObject("Truck");
        machine.GetTransform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
        machine.GetTransform().SetEulerAngles(Vec3(0.0f, 30.0f, 0.0f));
        help = &engine.CreateObject("Help", &machine.GetTransform());
        auto* reg = machine.AddComponent<RadarObjectScript>();
        reg->helpTrans = help;
        reg->targetObjs = target;
    }

    test::TempContent content;
    RadarScript* rig = nullptr;
    GameObject* target = nullptr;
    GameObject* help = nullptr;
};

TEST_F(RadarTest, MarkerWithinRangeIsDrawnAndBeyondItTheBorderMarkerSitsAtTheRangeTowardTheTarget) {
    const int radar = Layers::NameToLayer("Radar");
    const int invisible = Layers::NameToLayer("Invisible");
    struct Case {
        float distance;
        bool targetShown;  // else the border marker is shown
    };
    // 50 equals switchDistance and still expects the target's own marker, so the limit is
    // inclusive.
    for (const Case c : {Case{30.0f, true}, Case{50.0f, true}, Case{80.0f, false}}) {
        SCOPED_TRACE(c.distance);
        // SetUp runs once for the test, so each pass clears the static state itself before making
        // its own engine.
        StaticState::ResetAll();
        Engine engine({content.Root()});
        Build(engine, c.distance);
        engine.Frame(0.02f);
        engine.Frame(0.02f);

        EXPECT_TRUE(target->IsActiveSelf());
        ASSERT_EQ(rig->TargetMarkers().size(), 1u);
        ASSERT_EQ(rig->BorderMarkers().size(), 1u);
        GameObject* marker = rig->TargetMarkers()[0].Get();
        GameObject* border = rig->BorderMarkers()[0].Get();
        ASSERT_TRUE(marker && border);
        EXPECT_EQ(marker->layer, c.targetShown ? radar : invisible);
        EXPECT_EQ(border->layer, c.targetShown ? invisible : radar);

        // The rig follows the machine and takes its heading.
        EXPECT_NEAR(glm::distance(rig->GetTransform().Position(), Vec3(10, 0, 0)), 0.0f, 1e-4f);
        EXPECT_NEAR(rig->GetTransform().EulerAngles().y, 30.0f, 1e-3f);
        if (!c.targetShown) {
            const Vec3 b = border->GetTransform().Position();
            EXPECT_NEAR(glm::distance(b, Vec3(10, 0, 0)), 50.0f, 1e-3f);
            // 50 from the machine plus 30 from the target equals the full 80, so the marker must
            // lie on the straight line between them, at (10, 0, 50).
            EXPECT_NEAR(glm::distance(b, target->GetTransform().Position()), 30.0f, 1e-3f);
        }
    }
}

TEST_F(RadarTest, ClearingRemovesEveryMarkerAndTheRigKeepsFollowing) {
    Engine engine({content.Root()});
    Build(engine, 80.0f);
    engine.Frame(0.02f);
    rig->ChangeTrackedObjects();
    engine.Frame(0.02f);
    // Clearing keeps the list slots: index 0 can still be read, but its reference is empty.
    EXPECT_FALSE(rig->TargetMarkers()[0]);
    EXPECT_FALSE(rig->BorderMarkers()[0]);
    EXPECT_EQ(engine.Find("/Marker"), nullptr);

    // The parent of the reference point is the machine, so this moves the machine itself and the
    // rig must catch up within one frame.
    help->GetTransform().Parent()->SetPosition(Vec3(0, 0, 5));
    engine.Frame(0.02f);
    EXPECT_NEAR(glm::distance(rig->GetTransform().Position(), Vec3(0, 0, 5)), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace gb
