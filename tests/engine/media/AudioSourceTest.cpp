/*
 * Checks audio playback by reading back what reached the sound backend. A RecordingAudioSink
 * stands in for a real device and logs events with their kind, voice and volume, while a source on
 * a live Engine is played, stopped, hidden or changed. Frames are run by hand with a fixed step,
 * so a clip's end falls on a known frame. Static state is reset before and after each test,
 * because clip lengths and the master volume are set through static calls.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/media/AudioListener.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/media/RecordingAudioSink.hpp"

namespace gb {
namespace {

using Kind = RecordingAudioSink::Event::Kind;

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        StaticState::ResetAll();
        AudioClip::SetLength("test_tick", 0.25f);
        AudioClip::SetLength("test_tune", 0.5f);
    }
    void TearDown() override { StaticState::ResetAll(); }

    RecordingAudioSink sink;
    Engine engine;
    // Built from engine by its initialiser, so it must stay declared after engine. Members are
    // initialised before SetUp runs, so the source already exists when the state is reset.
    AudioSource* source = engine.CreateObject("Sound").AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, OneShotLayersOverThePlayingClipAndEndsOnItsOwn) {
    source->clip = {"test_hum"};
    source->loop = true;
    source->Play();
    source->PlayOneShot({"test_tick"});
    ASSERT_EQ(sink.events.size(), 2u);
    EXPECT_FALSE(sink.events[0].oneShot);
    EXPECT_TRUE(sink.events[1].oneShot);
    EXPECT_NE(sink.events[0].voice, sink.events[1].voice);

    engine.RunFrames(15, 0.02f);  // 0.3 s: the tick (0.25 s) is over, the loop plays on
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->OneShotCount(), 0u);
    // Two starts and one stop: the looping clip has sent no event of its own since it began.
    ASSERT_EQ(sink.events.size(), 3u);
    EXPECT_EQ(sink.events[2].kind, Kind::Stop);
    EXPECT_EQ(sink.events[2].voice, sink.events[1].voice);

    // Stopping the main voice leaves a one-shot playing; disabling the source stops both.
    source->PlayOneShot({"test_tick"});
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->OneShotCount(), 1u);
    source->SetEnabled(false);
    EXPECT_EQ(source->OneShotCount(), 0u);
    EXPECT_EQ(sink.events.back().kind, Kind::Stop);
}

TEST_F(AudioSourceTest, AClipThatDoesNotLoopStopsAfterItsLengthOnTheRealClock) {
    source->clip = {"test_tune"};
    source->Play();
    Time::SetTimeScale(0.0f);  // a paused game still hears its sounds end
    // 20 × 0.02 = 0.4 s, short of the 0.5 s clip; six more frames make 0.52 s. Scaled time stands
    // still here.
    engine.RunFrames(20, 0.02f);
    EXPECT_TRUE(source->IsPlaying());
    engine.RunFrames(6, 0.02f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(sink.events.back().kind, Kind::Stop);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenShownAndHidingStopsIt) {
    GameObject& machine = engine.CreateObject("Machine");
    machine.SetActive(false);
    auto* hum = machine.AddComponent<AudioSource>();
    hum->clip = {"test_hum"};
    hum->loop = true;
    hum->playOnAwake = true;
    hum->Play();  // a hidden source does not play
    EXPECT_FALSE(hum->IsPlaying());
    machine.SetActive(true);
    EXPECT_TRUE(hum->IsPlaying());
    machine.SetActive(false);
    EXPECT_FALSE(hum->IsPlaying());
    // A single entry shows that the Play call made while hidden was dropped, not queued.
    EXPECT_EQ(sink.PlayedClips(), std::vector<std::string>{"test_hum"});
}

TEST_F(AudioSourceTest, VolumeChangesAndTheMasterVolumeReachTheSink) {
    source->clip = {"test_hum"};
    source->loop = true;
    source->Play();
    source->volume = 0.4f;
    // volume is a plain field, so the change is picked up by the next frame. The master volume
    // below goes through a setter and reaches the sink without one.
    engine.Frame(0.02f);
    ASSERT_EQ(sink.events.back().kind, Kind::Change);
    EXPECT_EQ(sink.events.back().volume, 0.4f);
    AudioListener::SetVolume(1.5f);
    EXPECT_EQ(AudioListener::Volume(), 1.0f);
    AudioListener::SetVolume(0.3f);
    EXPECT_EQ(sink.events.back().kind, Kind::Master);
    EXPECT_EQ(sink.events.back().volume, 0.3f);
}

}  // namespace
}  // namespace gb
