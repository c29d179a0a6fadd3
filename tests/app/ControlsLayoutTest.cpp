#include <gtest/gtest.h>

#include <fmt/format.h>

#include "app/Autoplay.hpp"
#include "app/ControlsLayout.hpp"
#include "app/Session.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "game/core/GamePlayScript.hpp"

namespace gb {
namespace {

constexpr int kSizes[][2] = {{1280, 720}, {2400, 1080}};

struct Sample {
    float time = 0.0f;
    std::string faults;  // empty: the rule holds at both sizes
    float worst = 0.0f;  // largest share of the machine's box under one control
};

/// The rule checked at both screen sizes at once.
Sample Measure(const Engine& engine, float time) {
    Sample s{time, "", 0.0f};
    for (const auto& size : kSizes) {
        const auto findings = ControlsLayout::Check(engine, size[0], size[1]);
        if (!findings.empty()) s.faults += fmt::format("{}x{}:\n{}", size[0], size[1], ControlsLayout::Describe(findings));
        s.worst = std::max(s.worst, ControlsLayout::WorstMachineCover(engine, size[0], size[1]));
    }
    return s;
}

class ControlsLayoutLevels : public ::testing::TestWithParam<int> {};

/// The pilot plays the level; the rule is checked half a second after the countdown starts
/// (the machine's controls are up) and at the middle of the run.
TEST_P(ControlsLayoutLevels, NoControlCoversTheMarkerOrMuchOfTheMachineAtTheStartAndMidway) {
    const int level = GetParam();
    StaticState::ResetAll();
    Debug::SetQuiet(true);
    Engine engine;
    ASSERT_FALSE(StartLevel(engine, level));
    std::vector<Sample> samples;
    int frame = 0, startFrame = -1;
    AutoplayOptions options;
    options.frame = [&] {
        engine.Frame(1.0f / 60.0f);
        ++frame;
        const GamePlayScript* hub = GamePlayScript::instance.Get();
        if (startFrame < 0 && hub && GamePlayScript::GameStart) startFrame = frame;
        // Every half second from half a second after the start.
        if (startFrame >= 0 && (frame - startFrame) >= 30 && (frame - startFrame) % 30 == 0) {
            samples.push_back(Measure(engine, float(frame - startFrame) / 60.0f));
        }
        return true;
    };
    const AutoplayResult r = RunAutoplay(engine, level, options);
    ASSERT_TRUE(r.won) << r.line;
    ASSERT_FALSE(samples.empty());
    const Sample& start = samples.front();
    const Sample& middle = samples[samples.size() / 2];
    EXPECT_EQ(start.faults, "") << "at the start";
    EXPECT_EQ(middle.faults, "") << "at " << middle.time << " s";
    RecordProperty("worstMachineCover", fmt::format("{:.3f} {:.3f}", start.worst, middle.worst));
}

std::vector<int> Levels() {
    std::vector<int> levels;
    for (int level = 1; level <= kLevelCount; ++level) {
#ifdef GB_SAMPLE_LEVELS
        if (level != 3 && level % 5 != 0) continue;
#endif
        levels.push_back(level);
    }
    return levels;
}

INSTANTIATE_TEST_SUITE_P(Screens, ControlsLayoutLevels, ::testing::ValuesIn(Levels()),
                         [](const auto& info) { return fmt::format("Level{:02}", info.param); });

}  // namespace
}  // namespace gb
