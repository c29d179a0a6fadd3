/*
 * Pins down how an Image stores its fill amount: a write is clamped to 0..1 and otherwise kept as
 * it is, so a bar filled in float steps is full only when the running sum itself reaches 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Engine.hpp"
#include "engine/ui/Image.hpp"

namespace gb {
namespace {

TEST(Image, EveryWriteIsClampedToZeroOneWithoutRounding) {
    Engine engine;
    auto* image = engine.CreateObject("Bar").AddComponent<Image>();
    struct Row {
        float write;
        float expect;
    };
    const Row rows[] = {
        {0.5f, 0.5f},
        {1.2f, 1.0f},
        {-0.1f, 0.0f},
        {0.9999999f + 0.0000001f, 1.0f},  // the float sum rounds up to exactly 1
        {0.99999994f, 0.99999994f},       // the float just below 1 stays below: no rounding
        {std::numeric_limits<float>::infinity(), 1.0f},
        {std::nanf(""), 0.0f},
    };
    // EXPECT_EQ compares exactly here; with a tolerance, 0.99999994 would pass for 1.
    for (const Row& r : rows) {
        image->SetFillAmount(r.write);
        EXPECT_EQ(image->GetFillAmount(), r.expect) << "write " << r.write;
    }
}

TEST(Image, RepeatedFloatStepsDecideTheStepThatFillsTheBar) {
    Engine engine;
    auto* image = engine.CreateObject("Bar").AddComponent<Image>();
    struct Row {
        float step;
        int stepsToFull;
    };
    // 0.01 added in float falls short of 1 after 100 steps (0.99999934) and needs a 101st.
    const Row rows[] = {{0.25f, 4}, {0.1f, 10}, {0.05f, 20}, {0.01f, 101}};
    for (const Row& r : rows) {
        image->SetFillAmount(0.0f);
        int steps = 0;
        // The cap ends the loop for a bar that never fills, so the test fails on the count instead
        // of hanging.
        while (image->GetFillAmount() != 1.0f && steps < 1000) {
            image->SetFillAmount(image->GetFillAmount() + r.step);
            ++steps;
        }
        EXPECT_EQ(steps, r.stepsToFull) << "step " << r.step;
        // One more step on a full bar must leave it at 1.
        image->SetFillAmount(image->GetFillAmount() + r.step);
        EXPECT_EQ(image->GetFillAmount(), 1.0f);
    }
}

}  // namespace
}  // namespace gb
