/*
 * Checks the sound path without an audio device: the synthesised clips are measured sample by
 * sample, and the mixer writes into a plain buffer that the test reads.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "render/SoftMixer.hpp"
#include "render/SoundSynth.hpp"

namespace gb {
namespace {

TEST(SoundSynthTest, EveryNamedClipIsMadeQuietEnoughAndLoopsJoin) {
    const auto clips = SoundSynth::BuildAll();
    for (const auto& [name, clip] : clips) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(clip.samples.empty());
        float peak = 0.0f;
        for (float s : clip.samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.05f);
        EXPECT_LT(peak, 0.95f) << "clipped";
        if (clip.loopable) {
            // A loop jumps from its last sample to its first, so the two must nearly match.
            EXPECT_LT(std::abs(clip.samples.front() - clip.samples.back()), 0.05f) << "the loop would click";
        }
    }
    EXPECT_TRUE(clips.at("engine_hum").loopable);
    EXPECT_FALSE(clips.at("click").loopable);
}

TEST(SoftMixerTest, OneShotsEndLoopsRepeatAndMasterVolumeScales) {
    SoundClip tone;
    tone.samples.assign(100, 0.5f);
    SoftMixer mixer({{"tone", tone}});
    // Two interleaved channels of 400 frames, so frame n starts at index 2n.
    std::vector<float> out(2 * 400);

    mixer.Play(1, "tone", false, 1.0f, 1.0f);
    mixer.Play(2, "tone", true, 1.0f, 2.0f);
    mixer.Play(3, "missing", true, 1.0f, 1.0f);  // unknown clips are ignored
    EXPECT_EQ(mixer.VoiceCount(), 2u);
    mixer.Mix(out.data(), 400);
    EXPECT_EQ(mixer.VoiceCount(), 1u) << "the one-shot ran out";
    EXPECT_GT(out[2 * 399], 0.3f) << "the loop still sounds";

    mixer.SetMasterVolume(0.0f);
    // Only the last of the 20 blocks is checked, which leaves a gradual volume change time to
    // finish.
    for (int i = 0; i < 20; ++i) mixer.Mix(out.data(), 400);
    for (float v : out) EXPECT_NEAR(v, 0.0f, 1e-3f);
    mixer.Stop(2);
    // Stopping removes the voice at once, without another Mix.
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

}  // namespace
}  // namespace gb
