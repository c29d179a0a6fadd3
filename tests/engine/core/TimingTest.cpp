/*
 * Checks how frame time turns into scaled time, physics steps, resumed sequences and delayed
 * calls. One behaviour serves all tests: its coroutines write to a log or count as they resume,
 * and Ping counts the delayed calls that reach it. Engines are driven with fixed frame lengths, so
 * the frame in which a wait ends can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"

namespace gb {
namespace {

/// A behaviour with timed sequences and delayed calls for the timing rules.
class Timer : public Behaviour {
public:
    std::vector<std::string> log;
    int pings = 0;

    void Ping() { ++pings; }
    // The name is taken by value because a coroutine keeps its parameters across suspensions; a
    // reference to the caller's temporary string would dangle after the first wait.
    Sequence Steps(std::string name, float seconds) {
        log.push_back(name + ":start");
        co_await Wait(seconds);
        log.push_back(name + ":waited");
        co_await NextFrame();
        log.push_back(name + ":next");
        co_await Inner(name);
        log.push_back(name + ":end");
    }
    // Steps resumes as soon as this finishes, so "next", "inner" and "end" are all logged within
    // one frame.
    Sequence Inner(std::string name) {
        co_await EndOfFrame();
        log.push_back(name + ":inner");
    }
    // Has no end of its own and adds one ping for each physics step.
    Sequence Forever() {
        for (;;) {
            co_await NextPhysicsStep();
            ++pings;
        }
    }
};
// Invoke looks the method up by this registered name.
GB_REGISTER(Timer).Method(GB_MEMBER(Ping));

TEST(Timing, FrameStepIsCappedAndScaledAndPhysicsStepsFollowTheAccumulator) {
    Engine engine;
    // Only the scaled delta is capped, at a third of a second; the unscaled one reports the full
    // second.
    engine.Frame(1.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f);
    Time::SetTimeScale(0.5f);
    engine.Frame(0.1f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_EQ(Time::FrameCount(), 2u);

    GameObject& o = engine.CreateObject("O");
    auto* t = o.AddComponent<Timer>();
    Time::SetTimeScale(1.0f);
    t->StartSequence(t->Forever());
    // Each frame is worth 2.5 steps, so the remainder has to carry over from frame to frame for
    // the total to come out at 25.
    engine.RunFrames(10, 0.05f);  // 0.5 s at 0.02 s per step: 25 steps
    EXPECT_EQ(t->pings, 25);
    Time::SetTimeScale(0.0f);
    engine.RunFrames(10, 0.05f);
    EXPECT_EQ(t->pings, 25);  // time scale 0 stops physics steps
}

TEST(Timing, SequencesRunSeveralAtOnceAndFreezeWithTimeScaleZero) {
    Engine engine;
    auto* t = engine.CreateObject("O").AddComponent<Timer>();
    t->StartSequence(t->Steps("a", 0.1f));
    t->StartSequence(t->Steps("b", 0.2f));
    EXPECT_EQ(t->log, (std::vector<std::string>{"a:start", "b:start"}));  // runs at once to the first wait
    Time::SetTimeScale(0.0f);
    engine.RunFrames(30, 0.02f);
    EXPECT_EQ(t->log.size(), 2u);
    Time::SetTimeScale(1.0f);
    engine.RunFrames(6, 0.02f);  // the wait ends in frame 5, the next frame is frame 6
    EXPECT_EQ(t->log, (std::vector<std::string>{"a:start", "b:start", "a:waited", "a:next", "a:inner", "a:end"}));
    // Sequence b waits 0.2 s, which ends in frame 10 after the thaw, and finishes in frame 11; 16
    // frames have run by then.
    engine.RunFrames(10, 0.02f);
    EXPECT_EQ(t->log.back(), "b:end");
    EXPECT_EQ(engine.RunningSequenceCount(), 0u);
}

TEST(Timing, DelayedCallsComeDueOnTheFrameTheirDelayReads) {
    struct Case {
        float delay;
        float frameTime;
        int frame;  // the frame in which the call runs
    };
    // The expected frame is delay divided by frame time, such as 2 s * 60 = 120, and a zero delay
    // still waits for the first frame. Sums of 0.02 or 1/60 are not exact in binary, and rounding
    // must not push a call one frame late.
    const Case cases[] = {{0.1f, 0.02f, 5}, {2.0f, 0.02f, 100}, {2.0f, 1.0f / 60.0f, 120}, {0.05f, 1.0f / 60.0f, 3},
                          {0.0f, 0.02f, 1}};
    for (const Case& c : cases) {
        Engine engine;
        auto* t = engine.CreateObject("O").AddComponent<Timer>();
        t->Invoke("Ping", c.delay);
        int ranOn = 0;
        // Stops at the first frame with a ping; ranOn stays 0 if none comes within 200 frames,
        // well above the largest expected 120.
        for (int frame = 1; frame <= 200 && ranOn == 0; ++frame) {
            engine.Frame(c.frameTime);
            if (t->pings > 0) ranOn = frame;
        }
        EXPECT_EQ(ranOn, c.frame) << c.delay << " s at " << c.frameTime << " s per frame";
    }
}

TEST(Timing, SequencesStopWithTheObjectNotWithTheComponent) {
    Engine engine;
    GameObject& o = engine.CreateObject("O");
    auto* t = o.AddComponent<Timer>();
    t->StartSequence(t->Steps("a", 0.1f));
    t->SetEnabled(false);
    engine.RunFrames(20, 0.02f);
    EXPECT_EQ(t->log.back(), "a:end");  // a disabled component's sequences go on

    t->log.clear();
    t->StartSequence(t->Steps("b", 0.1f));
    o.SetActive(false);
    o.SetActive(true);
    engine.RunFrames(20, 0.02f);
    EXPECT_EQ(t->log, (std::vector<std::string>{"b:start"}));  // deactivation stopped it for good
}

TEST(Timing, DelayedCallsRunOnInactiveObjectsAndAreDroppedWithTheObject) {
    Engine engine;
    GameObject& o = engine.CreateObject("O");
    auto* t = o.AddComponent<Timer>();
    t->Invoke("Ping", 0.1f);
    t->Invoke("NoSuchMethod", 0.1f);  // refused with a warning, nothing scheduled
    EXPECT_FALSE(t->IsInvoking("NoSuchMethod"));
    o.SetActive(false);
    // Four frames make 0.08 s, short of the delay; two more make 0.12 s, and the call runs
    // although the object is inactive.
    engine.RunFrames(4, 0.02f);
    EXPECT_EQ(t->pings, 0);
    engine.RunFrames(2, 0.02f);
    EXPECT_EQ(t->pings, 1);

    // Once the object is destroyed `t` dangles, so the outcome is read through the Ref.
    Ref<Timer> ref = t;
    t->Invoke("Ping", 0.1f);
    engine.Destroy(o);
    engine.RunFrames(10, 0.02f);
    EXPECT_FALSE(ref);  // and the call never ran on a dead object
}

}  // namespace
}  // namespace gb
