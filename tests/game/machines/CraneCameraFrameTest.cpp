/*
 * Checks that CraneCameraFrame moves the chase camera's near offset up and back while the crane's
 * hook is out of the picture, and restores the exact starting offset once the hook is low again.
 * One engine is stepped through three hook positions, each phase starting from the camera state
 * the last one left. Static state is reset at both ends of the test.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/media/Camera.hpp"
#include "engine/vehicle/DrivingCamera.hpp"
#include "game/machines/CraneCameraFrame.hpp"

namespace gb {
namespace {

TEST(CraneCameraFrameTest, TheChaseCameraDrawsBackWhileTheHookIsOutOfThePictureAndComesBackAfter) {
    StaticState::ResetAll();
    Engine engine;
    GameObject& crane = engine.CreateObject("Crane");
    GameObject& hook = engine.CreateObject("Hook", &crane.GetTransform());
    GameObject& lens = engine.CreateObject("Main Camera");
    lens.tag = "MainCamera";
    lens.AddComponent<Camera>();
    auto* chase = lens.AddComponent<DrivingCamera>();
    chase->target = &crane;
    // Read before CraneCameraFrame is added, so it holds the untouched offset that the later
    // checks compare with.
    const Vec3 usual = chase->chaseNearOffset;
    auto* frame = crane.AddComponent<CraneCameraFrame>();
    frame->hook = &hook;
    auto run = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 50.0f); ++i) engine.Frame(0.02f);
    };
    auto hookInView = [&] {
        return CraneCameraFrame::InFrame(lens.GetComponent<Camera>()->WorldToViewportPoint(hook.GetTransform().Position(), 16.0f / 9.0f));
    };

    hook.GetTransform().SetLocalPosition(Vec3(0.0f, 2.0f, 4.0f));  // low, ahead: in view
    run(1.0f);
    EXPECT_TRUE(hookInView());
    EXPECT_EQ(chase->chaseNearOffset, usual);

    hook.GetTransform().SetLocalPosition(Vec3(0.0f, 9.0f, 6.0f));  // a load lifted high
    // Only five frames, so the check below runs before the camera has had time to draw back.
    run(0.1f);
    ASSERT_FALSE(hookInView());
    run(3.0f);
    EXPECT_TRUE(hookInView());
    EXPECT_GT(chase->chaseNearOffset.y, usual.y);
    EXPECT_LT(chase->chaseNearOffset.z, usual.z);  // farther behind

    hook.GetTransform().SetLocalPosition(Vec3(0.0f, 2.0f, 4.0f));  // set down
    run(3.0f);
    EXPECT_EQ(chase->chaseNearOffset, usual);
    StaticState::ResetAll();
}

}  // namespace
}  // namespace gb
