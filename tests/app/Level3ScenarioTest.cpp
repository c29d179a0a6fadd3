/*
 * Steers a truck through level 3 by talking to a separate game process in JSON, one command and
 * one answer at a time. The test reads poses, works out heading and speed errors, holds or
 * releases buttons, and then advances three frames, so it is a closed control loop. After the last
 * target it waits for completion and compares the saved values with the dialog.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "support/Subprocess.hpp"

namespace gb {
namespace {

using Json = nlohmann::json;

/// Plays level 3 through the automation driver of the real binary, as a player would: the
/// objective's got-it button, the start button, throttle and steering buttons along the road,
/// then standing on the marker until the level completes.
class Level3Scenario : public ::testing::Test {
protected:
    // The process id keeps parallel runs apart, and clearing the folder first drops settings left
    // by an earlier run with the same id.
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() / ("gb-scenario-" + std::to_string(getpid()));
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    // An empty line is parsed as an empty object, so it fails the "ok" check with the command in
    // the message instead of throwing a parse error.
    Json Ask(test::Subprocess& p, const Json& cmd) {
        const std::string line = p.Ask(cmd.dump());
        Json answer = Json::parse(line.empty() ? "{}" : line);
        EXPECT_TRUE(answer.value("ok", false)) << cmd.dump() << " -> " << line;
        return answer;
    }
    void Hold(test::Subprocess& p, const char* button, bool down) {
        Ask(p, {{"cmd", "hold"}, {"button", button}, {"down", down}});
    }

    std::filesystem::path dataDir;
};

TEST_F(Level3Scenario, DrivingTheTruckOntoTheMarkerPaysTheRewardAndUnlocksLevel4) {
    test::Subprocess p({GB_BINARY, "drive", "--data-dir", dataDir.string()}, {"SDL_AUDIODRIVER=dummy"});
    ASSERT_TRUE(p.Started());
    Ask(p, {{"cmd", "set"}, {"key", "T_Levels"}, {"int", 3}});
    Ask(p, {{"cmd", "level"}, {"level", 3}});
    Ask(p, {{"cmd", "seconds"}, {"s", 4}});  // the prompt types itself
    Ask(p, {{"cmd", "press"}, {"path", "/Canvas/ObjectivePanel/GotIt"}});
    Ask(p, {{"cmd", "press"}, {"path", "/Canvas/HUD/StartButton"}});

    const Json truckPaths = Ask(p, {{"cmd", "find"}, {"type", "VehicleController"}})["paths"];
    ASSERT_EQ(truckPaths.size(), 1u);  // only the slot's chosen model is active
    const std::string truck = truckPaths[0];
    auto pose = [&](const std::string& path) { return Ask(p, {{"cmd", "read"}, {"path", path}}); };
    // The road's waypoints W1, W2, ... in order, then the marker.
    std::vector<std::string> targets;
    // Stops at the first number that does not exist, so a gap in the names would cut the route
    // short there.
    while (pose("/Level03/Route/W" + std::to_string(targets.size() + 1)).value("exists", false)) {
        targets.push_back("/Level03/Route/W" + std::to_string(targets.size() + 1));
    }
    ASSERT_GE(targets.size(), 3u);
    targets.push_back(Ask(p, {{"cmd", "find"}, {"tag", "park"}})["paths"][0]);

    Json last = pose(truck);
    for (size_t t = 0; t < targets.size(); ++t) {
        const bool final = t + 1 == targets.size();
        const Json target = pose(targets[t])["position"];
        bool reached = false;
        // At most 4000 steps of three frames, 200 seconds at 60 frames per second, so a stuck
        // truck fails the test instead of hanging it.
        for (int step = 0; step < 4000 && !reached; ++step) {
            const Json now = pose(truck);
            const double dx = target[0].get<double>() - now["position"][0].get<double>();
            const double dz = target[2].get<double>() - now["position"][2].get<double>();
            const double distance = std::hypot(dx, dz);
            const double moved = std::hypot(now["position"][0].get<double>() - last["position"][0].get<double>(),
                                            now["position"][2].get<double>() - last["position"][2].get<double>());
            // Moving 0.5 m in a step gives 0.5 / 0.05 * 3.6 = 36 km/h.
            const double kmh = moved / (3.0 / 60.0) * 3.6;  // three frames per step
            last = now;
            // Heading 0 points along +z and grows towards +x, hence dx comes first. The result is
            // wrapped to the shorter turn: a target at 90 with the truck at 350 gives -260, which
            // becomes 100, a right turn.
            double error = std::atan2(dx, dz) * 180.0 / M_PI - now["rotation"][1].get<double>();
            while (error > 180) error -= 360;
            while (error < -180) error += 360;
            Hold(p, "right", error > 4);
            Hold(p, "left", error < -4);
            // The approach slows with distance: 30 km/h from 15 m out, 20 at 10 m, and never below
            // 4, so the truck still creeps onto the marker.
            const double limit = final ? std::clamp(distance * 2.0, 4.0, 30.0) : 30.0;
            reached = distance < (final ? 1.5 : 7.0);
            Hold(p, "throttle", !reached && kmh < limit);
            // Between the limit and 5 km/h above it the truck coasts, which avoids flipping
            // between throttle and brake. The brake stays held after the final target, so the
            // truck stands still while the bar fills.
            Hold(p, "brake", (final && reached) || kmh > limit + 5);
            Ask(p, {{"cmd", "frames"}, {"n", 3}});
        }
        ASSERT_TRUE(reached) << "did not reach " << targets[t];
    }
    Hold(p, "left", false);
    Hold(p, "right", false);
    Ask(p, {{"cmd", "seconds"}, {"s", 10}});  // the park bar fills at 0.25 per second

    EXPECT_TRUE(pose("/Canvas/CompleteDialog")["active"]);
    const int cash = Ask(p, {{"cmd", "get"}, {"key", "Cash"}})["value"];
    EXPECT_GT(cash, 1000);  // 1000 plus the whole seconds left
    EXPECT_EQ(Ask(p, {{"cmd", "get"}, {"key", "T_Levels"}, {"default", 1}})["value"], 4);
    EXPECT_EQ(pose("/Canvas/CompleteDialog/Panel/TotalRow/TotalCoinsText")["text"], std::to_string(cash));
    Ask(p, {{"cmd", "quit"}});
    EXPECT_EQ(p.Finish(), 0);
}

}  // namespace
}  // namespace gb
