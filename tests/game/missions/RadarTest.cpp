#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Engine.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/media/Camera.hpp"
#include "game/missions/RadarObjectScript.hpp"
#include "game/missions/RadarScript.hpp"
#include "game/missions/TargetPointer.hpp"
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
        content.Write("prefabs/Arrow.json", R"({"root": {"name": "Arrow", "children": [{"name": "Head"}]}})");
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

TEST_F(RadarTest, AnOffRangeTargetIsAnArrowOnTheRimPointingOutTowardIt) {
    Engine engine({content.Root()});
    Build(engine, 80.0f);
    rig->borderTemplate = {"Arrow"};
    engine.Frame(0.02f);
    engine.Frame(0.02f);
    GameObject* border = rig->BorderMarkers().at(0).Get();
    ASSERT_TRUE(border);
    EXPECT_EQ(border->name, "Arrow");
    const int radar = Layers::NameToLayer("Radar");
    EXPECT_EQ(border->layer, radar);
    EXPECT_EQ(border->GetTransform().GetChild(0)->GetGameObject().layer, radar);  // drawn with its parts
    EXPECT_EQ(rig->TargetMarkers().at(0)->name, "Marker");
    const Vec3 out = glm::normalize(target->GetTransform().Position() - Vec3(10, 0, 0));
    EXPECT_NEAR(glm::dot(border->GetTransform().Forward(), out), 1.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(border->GetTransform().Position(), Vec3(10, 0, 0)), 50.0f, 1e-3f);
}

TEST_F(RadarTest, ThePointerOverTheMachineShowsTheWayUntilTheTargetIsReached) {
    Engine engine({content.Root()});
    Build(engine, 80.0f);
    GameObject& arrow = engine.CreateObject("Arrow");
    auto* pointer = engine.CreateObject("Pointer").AddComponent<TargetPointer>();
    pointer->arrow = &arrow;
    engine.Frame(0.02f);
    engine.Frame(0.02f);
    ASSERT_TRUE(arrow.IsActiveSelf());
    const Vec3 over = help->GetTransform().Position() + Vec3(0, pointer->height, pointer->lead);
    EXPECT_NEAR(glm::distance(arrow.GetTransform().Position(), over), 0.0f, 1e-4f);
    // The target is straight ahead along z; the tip dips toward the ground by the tilt.
    const Vec3 forward = arrow.GetTransform().Forward();
    EXPECT_NEAR(forward.x, 0.0f, 1e-4f);
    EXPECT_GT(forward.z, 0.0f);
    EXPECT_NEAR(glm::degrees(std::asin(-forward.y)), pointer->tilt, 1e-2f);

    // Close by, the marker itself is in view; reached, the markers go and so does the arrow.
    help->GetTransform().Parent()->SetPosition(target->GetTransform().Position() - Vec3(0, 0, 5));
    engine.Frame(0.02f);
    EXPECT_FALSE(arrow.IsActiveSelf());
    help->GetTransform().Parent()->SetPosition(Vec3(10, 0, 0));
    engine.Frame(0.02f);
    EXPECT_TRUE(arrow.IsActiveSelf());
    rig->ChangeTrackedObjects();
    engine.Frame(0.02f);
    engine.Frame(0.02f);
    EXPECT_FALSE(arrow.IsActiveSelf());
}

TEST_F(RadarTest, TheEdgeArrowPointsTowardATargetOutOfThePictureUntilItIsInViewOrReached) {
    Engine engine({content.Root()});
    Build(engine, 80.0f);  // the target is 80 m along +z from the machine at (10, 0, 0)
    GameObject& lens = engine.CreateObject("Main Camera");
    lens.tag = "MainCamera";
    auto* camera = lens.AddComponent<Camera>();
    lens.GetTransform().SetPosition(Vec3(10.0f, 2.0f, -5.0f));
    GameObject& edge = engine.CreateObject("Edge");
    auto* pointer = engine.CreateObject("Pointer").AddComponent<TargetPointer>();
    pointer->edgeArrow = &edge;
    const float aspect = 16.0f / 9.0f;

    struct Case {
        const char* view;
        float yaw;         // degrees the camera is turned from +z
        bool shown;
        float sideways;    // sign of the arrow's tip along the camera's right
    };
    // Facing the target it is in the picture; turned right it lies to the left; turned left it
    // lies to the right; facing away it is behind, and the arrow points down to turn around.
    for (const Case c : {Case{"facing", 0.0f, false, 0.0f}, Case{"turned right", 100.0f, true, -1.0f},
                         Case{"turned left", -100.0f, true, 1.0f}, Case{"away", 180.0f, true, 0.0f}}) {
        SCOPED_TRACE(c.view);
        lens.GetTransform().SetEulerAngles(Vec3(0.0f, c.yaw, 0.0f));
        engine.Frame(0.02f);
        engine.Frame(0.02f);
        ASSERT_EQ(edge.IsActiveSelf(), c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(edge.GetTransform().Parent(), &lens.GetTransform());  // carried with the camera
        const Vec3 seen = camera->WorldToViewportPoint(edge.GetTransform().Position(), aspect);
        EXPECT_NEAR(seen.z, pointer->edgeDistance, 1e-3f);
        // On the inset rim: at the inset on one axis, within it on the other.
        const float offX = std::abs(seen.x - 0.5f) - (0.5f - pointer->edgeInset.x);
        const float offY = std::abs(seen.y - 0.5f) - (0.5f - pointer->edgeInset.y);
        EXPECT_NEAR(std::max(offX, offY), 0.0f, 1e-3f);
        const Vec3 tip = edge.GetTransform().Forward();
        EXPECT_NEAR(glm::dot(tip, lens.GetTransform().Forward()), 0.0f, 1e-3f);  // in the picture's plane
        if (c.sideways != 0.0f) EXPECT_GT(glm::dot(tip, lens.GetTransform().Right()) * c.sideways, 0.9f);
        else EXPECT_LT(glm::dot(tip, lens.GetTransform().Up()), -0.9f);
    }
    // Reached: the markers go and so does the arrow, wherever the camera looks.
    rig->ChangeTrackedObjects();
    engine.Frame(0.02f);
    engine.Frame(0.02f);
    EXPECT_FALSE(edge.IsActiveSelf());
}

}  // namespace
}  // namespace gb
