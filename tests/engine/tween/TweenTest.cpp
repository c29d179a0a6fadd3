/*
 * Runs tweens through real engine frames and checks what reaches the probe component on the hub
 * object. A tween calls the probe's methods by name, so the recorded values and the completion
 * count show when it ran, where it ended and whether it stopped. The cases cover the easing
 * curves, completion, freezing by time scale, scaling an object, cancelling, and destroying the
 * owner.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenRunner.hpp"

namespace gb {
namespace {

class TweenProbe : public Behaviour {
public:
    std::vector<float> values;
    int done = 0;
    void Fill(float v) { values.push_back(v); }
    void Done() { ++done; }
};
// Registration is what lets the tweens below find these methods from the strings "Fill" and
// "Done"; a renamed method needs its strings changed too.
GB_REGISTER(TweenProbe).Method(GB_MEMBER(Fill)).Method(GB_MEMBER(Done));

class TweenTest : public ::testing::Test {
protected:
    // The test framework builds the members below before it calls this, so engine, hub and probe
    // already exist when the static state is reset.
    void SetUp() override { StaticState::ResetAll(); }
    void TearDown() override { StaticState::ResetAll(); }

    // Declaration order matters here: hub is created by engine, and probe is added to hub.
    Engine engine;
    GameObject& hub = engine.CreateObject("Hub");
    TweenProbe* probe = hub.AddComponent<TweenProbe>();
};

TEST_F(TweenTest, EasesStartAtZeroAndEndExactlyAtOne) {
    for (Ease e : {Ease::Linear, Ease::InOutQuad, Ease::OutExpo, Ease::InExpo, Ease::OutBack, Ease::InOutExpo}) {
        EXPECT_EQ(ApplyEase(e, 0.0f), 0.0f);
        EXPECT_EQ(ApplyEase(e, 1.0f), 1.0f);
    }
    // Half way, the curve is 1 - 2^(-10 * 0.5), which is 1 - 1/32.
    EXPECT_NEAR(ApplyEase(Ease::OutExpo, 0.5f), 1.0f - 1.0f / 32.0f, 1e-6f);
    EXPECT_GT(ApplyEase(Ease::OutBack, 0.8f), 1.0f);  // overshoots on the way
}

TEST_F(TweenTest, LastUpdateIsExactlyTheTargetThenCompletionRunsOnce) {
    // The exponential ease-out is short of 1 at every step before the end.
    Tween::Value(*probe, 0.3f, 0.8f, 0.1f, Ease::OutExpo, "Fill", "Done");
    // Three frames reach 0.09 of 0.1 seconds. The curve is then at about 0.998, so the value is
    // near 0.799, just under the target; the fourth frame passes the end.
    engine.RunFrames(3, 0.03f);
    ASSERT_EQ(probe->values.size(), 3u);
    EXPECT_LT(probe->values.back(), 0.8f);
    EXPECT_EQ(probe->done, 0);
    engine.RunFrames(10, 0.03f);
    ASSERT_EQ(probe->values.size(), 4u);
    EXPECT_EQ(probe->values.back(), 0.8f);
    EXPECT_EQ(probe->done, 1);
    EXPECT_EQ(Tween::CountFor(*probe), 0);
}

TEST_F(TweenTest, TimeScaleZeroFreezesATween) {
    Tween::Value(*probe, 0.0f, 1.0f, 1.0f, Ease::Linear, "Fill");
    engine.RunFrames(10, 0.02f);
    const size_t calls = probe->values.size();
    const float held = probe->values.back();
    Time::SetTimeScale(0.0f);
    // These 100 frames add up to 2 seconds, twice the tween's length, so it would have finished
    // had it ignored the time scale.
    engine.RunFrames(100, 0.02f);
    EXPECT_EQ(probe->values.size(), calls);
    EXPECT_EQ(probe->values.back(), held);
    Time::SetTimeScale(1.0f);
    engine.RunFrames(60, 0.02f);
    EXPECT_EQ(probe->values.back(), 1.0f);
}

TEST_F(TweenTest, ScaleTweenEndsOnTheTargetAndCallsTheTargetsMethod) {
    GameObject& load = engine.CreateObject("Load");
    auto* onLoad = load.AddComponent<TweenProbe>();
    load.GetTransform().SetLocalScale({1, 1, 1});
    // No separate receiver is given, so "Done" is called on the probe of the scaled object and the
    // hub's probe stays at 0.
    Tween::Scale(load, {0.0f, 3.0f, 0.5f}, 0.2f, Ease::InOutQuad, nullptr, "Done");
    // At 0.15 of 0.2 seconds the eased fraction is 1 - 2 * 0.25^2 = 0.875, which puts y near 1 + 2
    // * 0.875 = 2.75.
    engine.RunFrames(3, 0.05f);
    const Vec3 mid = load.GetTransform().LocalScale();
    EXPECT_GT(mid.y, 1.0f);
    EXPECT_LT(mid.y, 3.0f);
    engine.RunFrames(5, 0.05f);
    EXPECT_EQ(load.GetTransform().LocalScale(), Vec3(0.0f, 3.0f, 0.5f));
    EXPECT_EQ(onLoad->done, 1);
    EXPECT_EQ(probe->done, 0);
}

TEST_F(TweenTest, CancelledOrOrphanedTweensCallNothingMore) {
    Tween::Value(*probe, 0.0f, 1.0f, 1.0f, Ease::Linear, "Fill", "Done");
    const TweenHandle kept = Tween::Value(*probe, 0.0f, 2.0f, 1.0f, Ease::Linear, "Fill");
    engine.Frame(0.02f);
    // One call from each of the two tweens; the single Cancel below has to stop both.
    EXPECT_EQ(probe->values.size(), 2u);
    Tween::Cancel(*probe);
    EXPECT_FALSE(Tween::IsTweening(kept));
    engine.RunFrames(100, 0.02f);
    EXPECT_EQ(probe->values.size(), 2u);
    EXPECT_EQ(probe->done, 0);

    GameObject& other = engine.CreateObject("Other");
    auto* gone = other.AddComponent<TweenProbe>();
    Tween::Value(*gone, 0.0f, 1.0f, 0.1f, Ease::Linear, "Fill", "Done");
    Tween::Scale(other, Vec3(2.0f), 0.1f);
    // Destroyed before any frame has run, so both tweens are still pending when their object goes.
    engine.Destroy(other);
    engine.RunFrames(10, 0.02f);  // the owner and the target are gone: dropped without a call
    EXPECT_EQ(TweenRunner::Get().Count(), 0u);
}

}  // namespace
}  // namespace gb
