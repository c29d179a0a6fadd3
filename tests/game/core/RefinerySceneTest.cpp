#include <gtest/gtest.h>

#include "engine/core/EnableEvents.hpp"
#include "engine/media/RenderSettings.hpp"
#include "game/core/HubFixture.hpp"
#include "game/frontend/SceneLoader.hpp"

namespace gb {
namespace {

using RefinerySceneTest = test::HubFixture;

TEST_F(RefinerySceneTest, ActiveSceneMakesTheLoadedRefineryActiveAndIsHarmlessWithoutIt) {
    StartHub(16);
    const std::string before = engine->ActiveScene().Name();
    hub->activeScene();  // not loaded: nothing changes
    EXPECT_EQ(engine->ActiveScene().Name(), before);

    content.Write("scenes/Oil Refinery.json", R"({"objects": [{"name": "Refinery"}]})");
    ASSERT_FALSE(engine->LoadSceneNow("Oil Refinery", true).has_value());
    hub->activeScene();
    EXPECT_EQ(engine->ActiveScene().Name(), "Oil Refinery");
    // Objects made from now on go to the refinery scene.
    EXPECT_EQ(engine->CreateObject("Later").GetScene().Name(), "Oil Refinery");
}

TEST_F(RefinerySceneTest, TheLevel16EndingLoadsTheRefineryBesideTheLevelAndTheSiteCameraMakesItActive) {
    // Wired as the hub's scene part wires it: the congratulations panel loads the refinery
    // beside the level when it shows, the site camera makes it active when it shows.
    content.Write("scenes/Oil Refinery.json", R"({"objects": [{"name": "Settings", "components": [
        {"type": "RenderSettings", "skyTopColor": [0.2, 0.27, 0.52, 1]}]}]})");
    StartHub(16);
    const std::string level = engine->ActiveScene().Name();
    auto* loader = hub->congratsPanel->AddComponent<SceneLoader>();
    loader->sceneName = "Oil Refinery";
    loader->additive = true;
    hub->congratsPanel->AddComponent<EnableEvents>()->onEnable = {{hub->congratsPanel, "SceneLoader", "LoadScene", {}}};
    hub->RefineryCam->AddComponent<EnableEvents>()->onEnable = {{&hub->GetGameObject(), "GamePlayScript", "activeScene", {}}};

    hub->ShowGameComplete();
    RunFor(2.1f);
    ASSERT_NE(engine->Find("/Settings"), nullptr);  // loaded with the congratulations
    EXPECT_EQ(engine->ActiveScene().Name(), level);
    EXPECT_NE(RenderSettings::Current().skyTopColor, (Color{0.2f, 0.27f, 0.52f, 1.0f}));
    RunFor(2.0f);
    ASSERT_TRUE(Shown(hub->RefineryCam));
    EXPECT_EQ(engine->ActiveScene().Name(), "Oil Refinery");
    EXPECT_EQ(RenderSettings::Current().skyTopColor, (Color{0.2f, 0.27f, 0.52f, 1.0f}));  // its sky
    EXPECT_NE(engine->Find("/Hub"), nullptr);  // the level is still there
    RunFor(10.1f);
    EXPECT_TRUE(Shown(hub->CompleteDialog));
}

}  // namespace
}  // namespace gb
