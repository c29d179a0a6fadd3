#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/core/Transform.hpp"
#include "engine/vehicle/DrivingCamera.hpp"

namespace gb {
namespace {

TEST(DrivingCamera, NextModeCyclesTheFourDrivingViews) {
    Engine engine;
    auto* camera = engine.CreateObject("CarCam").AddComponent<DrivingCamera>();
    const DrivingCameraMode cycle[] = {DrivingCameraMode::ChaseFar, DrivingCameraMode::Cabin, DrivingCameraMode::TopDown,
                                       DrivingCameraMode::ChaseNear, DrivingCameraMode::ChaseFar};
    ASSERT_EQ(camera->Mode(), DrivingCameraMode::ChaseNear);
    for (DrivingCameraMode expected : cycle) {
        camera->NextMode();
        EXPECT_EQ(camera->Mode(), expected);
    }
    camera->SetMode(DrivingCameraMode::ThirdPerson);
    camera->NextMode();
    EXPECT_EQ(camera->Mode(), DrivingCameraMode::ChaseNear);
    ASSERT_FALSE(CallMethod(*camera, "SetModeIndex", 4).has_value());
    EXPECT_EQ(camera->Mode(), DrivingCameraMode::ThirdPerson);
}

/// Where the camera is after following a target that jumped 10 units ahead, in frames of `dt`.
Vec3 FollowAfterJump(float dt, int frames) {
    StaticState::ResetAll();
    Engine engine;
    GameObject& target = engine.CreateObject("Truck");
    auto* camera = engine.CreateObject("CarCam").AddComponent<DrivingCamera>();
    camera->target = &target;
    engine.Frame(dt);  // the first frame places the camera
    target.GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    for (int i = 0; i < frames; ++i) engine.Frame(dt);
    return camera->GetTransform().Position();
}

TEST(DrivingCamera, FollowingDoesNotDependOnTheFrameRate) {
    const Vec3 slow = FollowAfterJump(0.1f, 3);
    const Vec3 fast = FollowAfterJump(0.025f, 12);
    EXPECT_GT(slow.z, -7.0f + 2.0f);  // under way toward the target ...
    EXPECT_LT(slow.z, 10.0f - 7.0f);  // ... but not there yet
    EXPECT_NEAR(slow.z, fast.z, 1e-3f);
    EXPECT_NEAR(slow.y, 3.0f, 1e-4f);  // the chase height is kept
}

}  // namespace
}  // namespace gb
