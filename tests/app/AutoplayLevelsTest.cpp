#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <regex>

#include <fmt/format.h>

#include "app/Autoplay.hpp"
#include "app/Session.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneBuilder.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "game/core/DatabaseManager.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/core/StoredKeys.hpp"
#include "game/frontend/ProSelectionFinalizer.hpp"
#include "game/frontend/VehicleSelectionScript.hpp"

namespace gb {
namespace {

/// Every level that has a plan under content/autoplay, each by touch and through the keys. The
/// sanitizer build plays a sample:
/// level 3 and every fifth level.
std::vector<int> LevelsWithPlans() {
    std::vector<int> levels;
    const std::regex planName(R"(level(\d\d)\.json)");
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(GB_CONTENT_DIR) + "/autoplay", ec)) {
        std::smatch m;
        const std::string name = entry.path().filename().string();
        if (!std::regex_match(name, m, planName)) continue;
        const int level = std::stoi(m[1]);
#ifdef GB_SAMPLE_LEVELS
        if (level != 3 && level % 5 != 0) continue;
#endif
        levels.push_back(level);
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

class AutoplayLevels : public ::testing::TestWithParam<int> {};

/// Plays one machine version of the level from a fresh start; the pro version as a player who
/// owns it and picks it.
AutoplayResult Play(int level, AutoplayMachine machine, PilotInput input, int proIndex, float& levelTime, std::string& log) {
    StaticState::ResetAll();
    if (machine == AutoplayMachine::Pro) PlayerPrefs::SetInt(fmt::format("Vehicle{}Status", proIndex), 1);
    Engine engine;
    if (auto err = StartLevel(engine, level)) {
        AutoplayResult r;
        r.line = "cannot start: " + *err;
        return r;
    }
    AutoplayOptions options;
    options.machine = machine;
    options.input = input;
    options.log = [&](const std::string& line) { log += line + "\n"; };
    const AutoplayResult r = RunAutoplay(engine, level, options);
    // The run played the version asked for: the slot shows its second model for the pro one.
    for (ProSelectionFinalizer* slot : engine.FindObjectsOfType<ProSelectionFinalizer>(true)) {
        if (ProSelectionFinalizer::MachineIndex(slot->vehicleType) != proIndex || !slot->isVehicle) continue;
        const Transform* shown = slot->GetTransform().GetChild(machine == AutoplayMachine::Pro ? 1 : 0);
        EXPECT_TRUE(shown && slot->Vehicle.Get() == &shown->GetGameObject()) << slot->GetGameObject().Path();
    }
    const GamePlayScript* hub = GamePlayScript::instance.Get();
    levelTime = hub && level <= static_cast<int>(hub->LevelTime.size()) ? hub->LevelTime[level - 1] : 0.0f;
    return r;
}

TEST_P(AutoplayLevels, IsWonWithEveryVersionOfItsMachine) {
    const int level = GetParam();
    std::string log;
    // Which versions exist is read from the loaded level itself.
    StaticState::ResetAll();
    int proIndex = -1;
    {
        Engine engine;
        ASSERT_FALSE(StartLevel(engine, level));
        proIndex = LevelProMachineIndex(engine);
    }
    std::vector<AutoplayMachine> machines = {AutoplayMachine::Regular};
    if (proIndex >= 0) machines.push_back(AutoplayMachine::Pro);
    // By touch, and through the keys a player at a desktop holds.
    for (PilotInput input : {PilotInput::Touch, PilotInput::Keys}) {
        for (AutoplayMachine machine : machines) {
            const std::string name = std::string(input == PilotInput::Keys ? "keys_" : "") +
                                     (machine == AutoplayMachine::Pro ? "pro" : "regular");
            SCOPED_TRACE(name + " machine");
            log.clear();
            float levelTime = 0.0f;
            const AutoplayResult r = Play(level, machine, input, proIndex, levelTime, log);
            EXPECT_TRUE(r.won) << r.line << "\n" << log;
            // How much of the countdown the pilot leaves: a fair level leaves a quarter to two thirds.
            if (levelTime > 0.0f) RecordProperty(name + "_time_left", fmt::format("{:.0f}%", 100.0f * r.secondsLeft / levelTime));
        }
    }
    StaticState::ResetAll();
}

/// The free mode's plan visits every zone with its machine; nothing ends there, so the run is
/// won when every step has run.
TEST(AutoplayFreeMode, ThePlanVisitsEveryZoneAndShowsItWorking) {
    StaticState::ResetAll();
    {
        Engine engine;
        ASSERT_FALSE(engine.LoadSceneNow("FreeMode"));
        std::string log;
        AutoplayOptions options;
        options.log = [&](const std::string& line) { log += line + "\n"; };
#ifdef GB_SAMPLE_LEVELS
        // The sanitizer build plays the first zones of the plan only.
        Json plan;
        std::string err;
        ASSERT_TRUE(SceneBuilder::ReadJson(AutoplayFreeModePlanPath(engine.Content().root), "freemode.json", plan, err)) << err;
        if (plan.is_array() && plan.size() > 4) plan.erase(plan.begin() + 4, plan.end());
        options.plan = plan;
#endif
        const int cash = DatabaseManager::GetCash();
        const int unlocked = PlayerPrefs::GetInt(StoredKeys::kUnlockedLevels, 1);
        const AutoplayResult r = RunAutoplay(engine, 0, options);
        EXPECT_TRUE(r.won) << r.line << "\n" << log;
        // Nothing the free mode does is paid or unlocks anything.
        EXPECT_EQ(DatabaseManager::GetCash(), cash);
        EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::kUnlockedLevels, 1), unlocked);
        RecordProperty("zones_finished", r.zonesFinished);
        RecordProperty("seconds_played", fmt::format("{:.0f}", r.elapsed));
    }
    StaticState::ResetAll();
}

/// A pro run enters the level through the garage's buttons and the level builds what the garage
/// picked; a pro version that is not owned is refused and nothing stored changes. Only the
/// garage itself ever writes the pick.
TEST(AutoplayGarage, TheLevelPlaysWhatTheGaragePicked) {
    constexpr int kLevel = 3;
    StaticState::ResetAll();
    {
        Engine engine;
        ASSERT_FALSE(StartLevel(engine, kLevel));
        const int proIndex = LevelProMachineIndex(engine);
        ASSERT_GE(proIndex, 0);
        PlayerPrefs::SetInt(StoredKeys::kCurrentLevel, 1);
        EXPECT_EQ(StartLevelFromGarage(engine, kLevel, true).value_or(""),
                  "the garage cannot press /Canvas/Garage_UI/BottomBar/PlayPro (is the pro version owned?)");
        EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::kCurrentLevel), 1);

        PlayerPrefs::SetInt(StoredKeys::VehicleStatus(proIndex), 1);
        for (const bool pro : {true, false}) {
            SCOPED_TRACE(pro ? "pro" : "regular");
            ASSERT_FALSE(StartLevelFromGarage(engine, kLevel, pro));
            EXPECT_EQ(engine.ActiveScene().Name(), "GamePlay");
            EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::kCurrentLevel), kLevel);
            EXPECT_EQ(VehicleSelectionScript::isProVehicle, pro);
            engine.RunFrames(1, 1.0f / 60.0f);  // the slots settle their machine as they start
            int slots = 0;
            for (ProSelectionFinalizer* slot : engine.FindObjectsOfType<ProSelectionFinalizer>(true)) {
                if (ProSelectionFinalizer::MachineIndex(slot->vehicleType) != proIndex || !slot->isVehicle) continue;
                const Transform* shown = slot->GetTransform().GetChild(pro ? 1 : 0);
                EXPECT_TRUE(shown && slot->Vehicle.Get() == &shown->GetGameObject()) << slot->GetGameObject().Path();
                ++slots;
            }
            EXPECT_GT(slots, 0);
        }
    }
    StaticState::ResetAll();

    const std::regex write(R"(isProVehicle\s*=[^=])");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(GB_SOURCE_DIR) + "/src")) {
        if (!entry.is_regular_file() || entry.path().filename().string().starts_with("VehicleSelectionScript.")) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_FALSE(std::regex_search(text.str(), write)) << entry.path() << " picks the machine past the garage";
    }
}

INSTANTIATE_TEST_SUITE_P(Plans, AutoplayLevels, ::testing::ValuesIn(LevelsWithPlans()),
                         [](const ::testing::TestParamInfo<int>& info) { return fmt::format("Level{:02d}", info.param); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(AutoplayLevels);

}  // namespace
}  // namespace gb
