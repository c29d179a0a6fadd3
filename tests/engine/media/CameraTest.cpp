/*
 * Checks how the main camera is chosen, how world points map to the viewport and how a culling
 * mask is read from scene JSON. The first two build cameras in code on a bare Engine; the last
 * writes scene files to a temporary content folder and loads them. Viewport results are compared
 * with hand-worked values and with the product of the projection and view matrices.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/media/Camera.hpp"
#include "support/TempContent.hpp"

namespace gb {
namespace {

TEST(Camera, MainIsTheEnabledCameraTaggedMainCameraElseTheFirstEnabled) {
    Engine engine;
    // Created first and left untagged, so picking the other camera shows that the tag beats
    // creation order.
    auto* radar = engine.CreateObject("Radar").AddComponent<Camera>();
    GameObject& mainObject = engine.CreateObject("Main");
    mainObject.tag = "MainCamera";
    auto* main = mainObject.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), main);
    main->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), radar);
    radar->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(Camera, ViewportPointsFollowTheLeftHandedAxes) {
    Engine engine;
    GameObject& o = engine.CreateObject("Cam");
    auto* cam = o.AddComponent<Camera>();
    // With no rotation the camera looks along +z, so the origin lies at the centre of the view, 10
    // units deep.
    o.GetTransform().SetPosition({0, 0, -10});
    const Vec3 ahead = cam->WorldToViewportPoint({0, 0, 0}, 16.0f / 9.0f);
    EXPECT_FLOAT_EQ(ahead.x, 0.5f);
    EXPECT_FLOAT_EQ(ahead.y, 0.5f);
    EXPECT_FLOAT_EQ(ahead.z, 10.0f);
    const Vec3 rightUp = cam->WorldToViewportPoint({1, 1, 0}, 16.0f / 9.0f);
    EXPECT_GT(rightUp.x, 0.5f);
    EXPECT_GT(rightUp.y, 0.5f);
    // The projected point agrees with the matrices the renderer uses.
    const Vec4 clip = cam->ProjectionMatrix(16.0f / 9.0f) * cam->ViewMatrix() * Vec4(1, 1, 0, 1);
    // Clip space runs from -1 to 1 after the divide by w; adding 1 and halving gives the
    // viewport's 0 to 1, so 0 becomes 0.5.
    EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f, rightUp.x, 1e-5f);
    EXPECT_NEAR((clip.y / clip.w + 1.0f) * 0.5f, rightUp.y, 1e-5f);
    o.GetTransform().SetEulerAngles({0, 90, 0});  // a positive yaw turns toward the right
    // Looking along +x from (0, 0, -10), the point (10, 0, -10) is 10 units straight ahead.
    EXPECT_GT(cam->WorldToViewportPoint({10, 0, -10}, 1.0f).z, 9.9f);
}

TEST(Camera, CullingMaskReadsLayerNamesOrAnInt) {
    test::TempContent content;
    content.Write("scenes/S.json", R"({"objects": [
        {"name": "A", "components": [{"type": "Camera", "cullingMask": ["Default", "Radar"]}]},
        {"name": "B", "components": [{"type": "Camera", "cullingMask": 6}]}]})");
    content.Write("scenes/Bad.json", R"({"objects": [{"name": "A", "components": [{"type": "Camera", "cullingMask": ["Radr"]}]}]})");
    Engine engine({content.Root()});
    // The returned value holds an error text if loading failed and is empty on success.
    ASSERT_FALSE(engine.LoadSceneNow("S"));
    EXPECT_EQ(engine.Find("/A")->GetComponent<Camera>()->cullingMask.bits, Layers::Mask("Default") | Layers::Mask("Radar"));
    EXPECT_EQ(engine.Find("/B")->GetComponent<Camera>()->cullingMask.bits, 6u);
    auto err = engine.LoadSceneNow("Bad");
    ASSERT_TRUE(err);
    EXPECT_NE(err->find("no layer named \"Radr\""), std::string::npos) << *err;
}

}  // namespace
}  // namespace gb
