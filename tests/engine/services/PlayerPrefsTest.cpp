/*
 * Checks that the static PlayerPrefs calls go to an in-memory store after a reset, and to
 * whichever store SetStore was given until the next reset.
 */
#include <gtest/gtest.h>

#include "engine/core/StaticState.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/services/TempDir.hpp"

namespace gb {
namespace {

namespace fs = std::filesystem;

TEST(PlayerPrefs, FirstRunAfterResetAndRoutingToASetStore) {
    StaticState::ResetAll();
    EXPECT_EQ(PlayerPrefs::GetInt("T_Levels", 1), 1);
    PlayerPrefs::SetInt("Cash", 1180);
    PlayerPrefs::SetFloat("sound", 1.0f);
    EXPECT_TRUE(PlayerPrefs::HasKey("Cash"));
    // Cash was written as an int, so reading it as a float yields the passed 3.0 and not 1180.
    EXPECT_EQ(PlayerPrefs::GetFloat("Cash", 3.0f), 3.0f);
    StaticState::ResetAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("Cash"));
    EXPECT_EQ(PlayerPrefs::GetFloat("sound"), 0.0f);

    test::TempDir dir;
    {
        SettingsStore file;
        ASSERT_TRUE(file.Open(dir.Path("settings.db")).IsPersistent());
        PlayerPrefs::SetStore(&file);
        PlayerPrefs::SetString("a", "rewarded ad is called");
        EXPECT_EQ(&PlayerPrefs::Store(), &file);
        // A reset detaches the set store and leaves its contents alone.
        StaticState::ResetAll();
        EXPECT_NE(&PlayerPrefs::Store(), &file);
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    }
    // The first store has left its scope, so the value can only come from the file.
    SettingsStore reopened;
    reopened.Open(dir.Path("settings.db"));
    EXPECT_EQ(reopened.GetString("a"), "rewarded ad is called");
}

}  // namespace
}  // namespace gb
