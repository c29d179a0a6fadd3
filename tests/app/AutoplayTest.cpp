#include <gtest/gtest.h>

#include <filesystem>

#include <fmt/format.h>

#include "app/Autoplay.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneBuilder.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/ui/Image.hpp"
#include "engine/vehicle/DrivingButton.hpp"
#include "engine/vehicle/VehicleController.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/frontend/LevelSelectionScript1.hpp"
#include "game/frontend/VehicleSelectionScript.hpp"
#include "support/TempContent.hpp"

namespace gb {
namespace {

TEST(AutoplayPlanTest, GoodPlanReadsWithDefaultsAndBrokenStepsAreReportedByPointer) {
    std::vector<std::string> faults;
    const auto steps = ParseAutoplayPlan(Json::parse(R"([
        {"do": "press", "path": "/Canvas/HUD/StartButton"},
        {"do": "drive_to", "tag": "park", "max_kmh": 35},
        {"do": "hold", "seconds": 5},
        {"do": "wait_until", "complete": true, "timeout": 30}])"),
                                         "plan.json", faults);
    EXPECT_TRUE(faults.empty());
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[1].kind, AutoplayStep::Kind::DriveTo);
    EXPECT_EQ(steps[1].tag, "park");
    EXPECT_EQ(steps[1].stopWithin, 1.5f);
    EXPECT_EQ(steps[1].maxKmh, 35.0f);
    EXPECT_EQ(steps[2].seconds, 5.0f);
    EXPECT_TRUE(steps[3].complete);

    struct Case {
        const char* plan;
        const char* fault;
    };
    const Case cases[] = {
        {R"({"do": "press"})", "p.json: /: expected a list of steps"},
        {R"([])", "p.json: /: the plan has no steps"},
        {R"([{"do": "wait", "seconds": 1}, {"do": "fly"}])", "p.json: /1/do: unknown step \"fly\""},
        {R"([{"do": "press"}])", "p.json: /0: missing \"path\""},
        {R"([{"do": "press", "path": "Canvas/GotIt"}])", "p.json: /0/path: expected a path from the top"},
        {R"([{"do": "drive_to", "tag": "park", "path": "/A"}])", "p.json: /0: give exactly one of"},
        {R"([{"do": "drive_to", "tag": "park", "max_kmh": -3}])", "p.json: /0/max_kmh: expected a number above 0"},
        {R"([{"do": "hold", "seconds": "5"}])", "p.json: /0/seconds: expected a number"},
        {R"([{"do": "hold", "seconds": 5, "speed": 3}])", "p.json: /0/speed: unknown key"},
        {R"([{"do": "wait_until", "complete": false}])", "p.json: /0/complete: only true"},
        {R"([3])", "p.json: /0: expected a step object"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> f;
        EXPECT_TRUE(ParseAutoplayPlan(Json::parse(c.plan), "p.json", f).empty()) << c.plan;
        ASSERT_FALSE(f.empty()) << c.plan;
        EXPECT_EQ(f[0].rfind(c.fault, 0), 0u) << c.plan << " gave " << f[0];
    }
}

TEST(AutoplayPlanTest, ShippedPlansAreValid) {
    const auto faults = ValidateAutoplayContent(GB_CONTENT_DIR, "content");
    for (const auto& f : faults) ADD_FAILURE() << f;
    EXPECT_TRUE(std::filesystem::exists(AutoplayPlanPath(GB_CONTENT_DIR, 3)));
}

/// The level 3 template from the real content under a hub built in code: the pilot drives the
/// regular or the pro transport truck along the road onto the marker and holds it there until
/// the level is won.
TEST(AutoplayLevelTest, PilotDrivesEitherLevel3TruckOntoTheMarkerAndWins) {
    for (const bool pro : {false, true}) {
        SCOPED_TRACE(pro ? "pro truck" : "regular truck");
        StaticState::ResetAll();
        PlayerPrefs::SetInt("Vehicle6Status", pro ? 1 : 0);
        VehicleSelectionScript::isProVehicle = pro;
        test::TempContent plans;
        const std::string plan = plans.Root() + "/level03.json";
        // The shipped route, without the presses of the scene's buttons this fixture lacks.
        Json shipped;
        std::string err;
        ASSERT_TRUE(SceneBuilder::ReadJson(AutoplayPlanPath(GB_CONTENT_DIR, 3), "level03.json", shipped, err)) << err;
        Json steps = Json::array();
        for (const Json& step : shipped) {
            if (step["do"] != "press") steps.push_back(step);
        }
        plans.Write("level03.json", steps.dump());
        PlayerPrefs::SetInt("C_Level", 3);
        Engine engine;
        GameObject& hubObject = engine.CreateObject("Hub");
        auto* hub = hubObject.AddComponent<GamePlayScript>();
        hub->LevelTime = {180.0f, 180.0f, 180.0f};
        hub->filler = engine.CreateObject("ParkBar").AddComponent<Image>();
        hub->filler->SetFillAmount(0.0f);
        hub->CompleteDialog = &engine.CreateObject("CompleteDialog");
        hub->FailDialog = &engine.CreateObject("FailDialog");
        hub->CompleteDialog->SetActive(false);
        hub->FailDialog->SetActive(false);
        const DrivingButtonRole roles[] = {DrivingButtonRole::Throttle, DrivingButtonRole::Brake, DrivingButtonRole::Left,
                                           DrivingButtonRole::Right};
        for (DrivingButtonRole role : roles) engine.CreateObject("Button").AddComponent<DrivingButton>()->role = role;
        BuildResult level = engine.Instantiate(Prefab{"Level03"});
        ASSERT_TRUE(level) << level.error;
        engine.Frame(1.0f / 60.0f);
        hub->GameStartFun();

        AutoplayOptions options;
        options.planPath = plan;
        std::string log;
        options.log = [&](const std::string& line) { log += line + "\n"; };
        const AutoplayResult r = RunAutoplay(engine, 3, options);
        ASSERT_TRUE(VehicleController::FindDriven());
        EXPECT_EQ(VehicleController::FindDriven()->GetGameObject().name, pro ? "TransportTruckPro" : "TransportTruck");
        EXPECT_TRUE(r.won) << r.line << "\n" << log;
        EXPECT_EQ(r.line, fmt::format("level 3: won, {:.1f} s left, cash {}", r.secondsLeft, 1000 + static_cast<int>(r.secondsLeft)));
        EXPECT_GT(r.secondsLeft, 100.0f);
        StaticState::ResetAll();
    }
}

/// The whole gameplay scene as the player gets it: the pilot reads the objective, starts the
/// countdown, drives and parks with the on-screen controls, and the level is won and paid.
TEST(AutoplayLevelTest, WinsLevel3OnTheGameplayScene) {
    if (!std::filesystem::exists(std::string(GB_CONTENT_DIR) + "/scenes/GamePlay.json")) {
        GTEST_SKIP() << "no gameplay scene yet";
    }
    StaticState::ResetAll();
    PlayerPrefs::SetInt("C_Level", 3);
    LevelSelectionScript1::totalLevelsNum = 26;
    Engine engine;
    ASSERT_FALSE(engine.LoadSceneNow("GamePlay"));
    std::string log;
    AutoplayOptions options;
    options.log = [&](const std::string& line) { log += line + "\n"; };
    const AutoplayResult r = RunAutoplay(engine, 3, options);
    EXPECT_TRUE(r.won) << r.line << "\n" << log;
    EXPECT_EQ(r.cash, 1000 + static_cast<int>(r.secondsLeft));
    EXPECT_EQ(r.line, fmt::format("level 3: won, {:.1f} s left, cash {}", r.secondsLeft, r.cash));
    StaticState::ResetAll();
}

}  // namespace
}  // namespace gb
