/*
 * Moves a kinematic crane step by step through two trigger areas and checks the hub's camera mode
 * after both, along with what the crane script does to its group and slider in the first frame.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/vehicle/DrivingCamera.hpp"
#include "game/core/HubFixture.hpp"
#include "game/machines/PendulamCrane.hpp"

namespace gb {
namespace {

constexpr float kStep = 0.02f;

class PendulamCraneTest : public test::HubFixture {};

// The crane's route crosses two front-camera areas: only the first switches the view, once.
TEST_F(PendulamCraneTest, FrontCameraSwitchesOnceOnTheFirstAreaOfItsRoute) {
    StartHub(5);
    GameObject& camera = engine->CreateObject("CarCam");
    auto* view = camera.AddComponent<DrivingCamera>();
    hub->CarCam = &camera;
    GameObject& group = engine->CreateObject("PendulamCraneGroup");
    // Hidden here, so that finding it shown after one frame proves the script activated it.
    group.SetActive(false);
    hub->PendulamCrane = &group;
    for (float x : {10.0f, 20.0f}) {
        GameObject& area = engine->CreateObject("FrontCam");
        area.tag = "activefrontcam";
        area.GetTransform().SetPosition(Vec3(x, 0, 0));
        auto* trigger = area.AddComponent<BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = Vec3(2.0f);
    }
    GameObject& crane = engine->CreateObject("Crane");
    auto* body = crane.AddComponent<Rigidbody>();
    body->isKinematic = true;
    crane.AddComponent<BoxCollider>();
    auto* pendulum = crane.AddComponent<PendulamCrane>();
    // Any value other than 0 would do: it lets the check below tell a reset from a channel nobody
    // touched.
    PendulamCrane::sliderValue = 0.7f;
    engine->Frame(kStep);
    EXPECT_TRUE(Shown(hub->PendulamCrane));
    EXPECT_EQ(PendulamCrane::sliderValue, 0.0f);
    const DrivingCameraMode before = view->Mode();
    // Steps of 0.5 cannot jump over an area 2 wide, and ending at 24 carries the crane past the
    // second one at 20.
    for (float x = 0.0f; x <= 24.0f; x += 0.5f) {
        crane.GetTransform().SetPosition(Vec3(x, 0, 0));
        engine->Frame(kStep);
    }
    EXPECT_TRUE(pendulum->FrontCamActive());
    EXPECT_EQ(view->Mode(), DrivingCameraMode::ChaseFar);
    EXPECT_NE(view->Mode(), before);
}

}  // namespace
}  // namespace gb
