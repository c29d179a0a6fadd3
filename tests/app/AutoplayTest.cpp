#include <gtest/gtest.h>

#include <filesystem>

#include "app/Autoplay.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"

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

}  // namespace
}  // namespace gb
