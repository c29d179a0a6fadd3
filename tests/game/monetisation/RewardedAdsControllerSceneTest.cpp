/*
 * Loads four scenes in a row and checks that the controller found in the first stays the only one.
 */
#include <gtest/gtest.h>

#include "game/monetisation/RewardedAdsController.hpp"
#include "support/FrontEndScenes.hpp"

namespace gb {
namespace {

using RewardedAdsControllerSceneTest = test::FrontEndScenes;

TEST_F(RewardedAdsControllerSceneTest, OneControllerLivesAcrossSceneLoads) {
    Load("MainMenu");
    Frames(2);
    RewardedAdsController* first = RewardedAdsController::Instance.Get();
    ASSERT_NE(first, nullptr);
    for (const char* scene : {"LevelSelection", "MainMenu", "GamePlay"}) {
        Load(scene);
        Frames(2);
        EXPECT_EQ(RewardedAdsController::Instance.Get(), first) << scene;
        // Counting the objects also catches a second controller that never became `Instance`.
        EXPECT_EQ(engine.FindObjectsOfType<RewardedAdsController>(true).size(), 1u) << scene;
    }
}

}  // namespace
}  // namespace gb
