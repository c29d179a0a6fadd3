#include <gtest/gtest.h>

#include "game/core/HubFixture.hpp"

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

}  // namespace
}  // namespace gb
