/*
 * Follows one setting and one analytics event from the static entry points into a LocalServices
 * data folder, and checks that a second instance on that folder reads the setting back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/StaticState.hpp"
#include "engine/services/Analytics.hpp"
#include "engine/services/Links.hpp"
#include "engine/services/LocalServices.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/services/TempDir.hpp"

namespace gb {
namespace {

TEST(LocalServices, ARunKeepsSettingsAndAnalyticsInTheDataFolder) {
    StaticState::ResetAll();
    test::TempDir dir;
    const std::string data = dir.Path("data");
    {
        // The inner scope matters: the checks after it need the destructor to have detached the
        // static entry points, and the folder is opened again only then.
        LocalServices services(data);
        EXPECT_EQ(services.SettingsStatus().result, SettingsOpenStatus::Result::Opened);
        EXPECT_EQ(&Links::Get(), &services.GetLinks());
        PlayerPrefs::SetInt("Cash", 1180);
        Analytics::Get().AddProgressionEvent(ProgressionStatus::Start, " Level 1");
    }
    // Back to the in-memory defaults, with the run's data on disk.
    EXPECT_FALSE(PlayerPrefs::HasKey("Cash"));
    EXPECT_EQ(&Analytics::Get(), &Analytics::Recorder());
    EXPECT_EQ(&Links::Get(), &Links::Recorder());
    EXPECT_NE(test::TempDir::ReadFile(data + "/analytics.jsonl").find("\" Level 1\""), std::string::npos);

    LocalServices next(data);
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 1180);
}

}  // namespace
}  // namespace gb
