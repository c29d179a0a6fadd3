/*
 * Works the options panel through its own sliders, toggle and buttons, and checks two things for a
 * choice: that it takes effect at once and that it is stored. Sound is followed down to the events
 * a recording sink receives, while quality and display settings are read back from the classes
 * that hold them. The last test goes the other way, from stored values to settings at the start of
 * a run, and needs neither scene nor panel.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/media/AudioListener.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/media/RecordingAudioSink.hpp"
#include "engine/services/DisplaySettings.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/core/QualitySettings.hpp"
#include "game/frontend/OptionsScript.hpp"
#include "support/FrontEndScenes.hpp"

namespace gb {
namespace {

using Kind = RecordingAudioSink::Event::Kind;

/// The main menu's OPTIONS panel, worked through its own controls as the player does.
class OptionsPanelTest : public test::FrontEndScenes {
protected:
    void SetUp() override {
        FrontEndScenes::SetUp();
        Load("MainMenu");
        ASSERT_TRUE(Press("/Canvas/Options"));
        ASSERT_TRUE(Shown(kPanel));
    }
    Slider& SliderOf(const std::string& row) { return Component<Slider>(std::string(kPanel) + "/Panel/" + row + "/Slider"); }
    bool QualityTick(int i) { return Shown(std::string(kPanel) + "/Panel/QualityRow/Quality" + std::to_string(i) + "/Tick"); }

    static constexpr const char* kPanel = "/Canvas/OptionsPanel";
    // As a member it exists before SetUp loads the menu, so it can record from the first sound on.
    RecordingAudioSink sink;
};

// The volumes reach the audio output at once and are kept; a paused level stays silent.
TEST_F(OptionsPanelTest, VolumesReachTheMixerAndAreStored) {
    AudioSource* music = engine.CreateObject("Tune").AddComponent<AudioSource>();
    music->clip = {"music"};
    music->loop = true;
    music->volume = 0.5f;
    music->music = true;
    AudioSource* effect = engine.CreateObject("Hum").AddComponent<AudioSource>();
    effect->clip = {"drill"};
    effect->loop = true;
    music->Play();
    effect->Play();
    ASSERT_GE(sink.events.size(), 2u);
    // The menu may have made events of its own, so the voices are taken from the end of the list:
    // music was played last but one, the effect last. Swapping the two Play calls would swap the
    // voices.
    const uint64_t musicVoice = sink.events[sink.events.size() - 2].voice;
    const uint64_t effectVoice = sink.events.back().voice;
    // From here on the list holds just what the sliders cause.
    sink.events.clear();

    SliderOf("SoundRow").SetValue(0.3f);
    SliderOf("MusicRow").SetValue(0.4f);
    Frames(1);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.3f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sound"), 0.3f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("music"), 0.4f);
    std::vector<float> masters, musicVolumes;
    for (const auto& e : sink.events) {
        if (e.kind == Kind::Master) masters.push_back(e.volume);
        if (e.kind == Kind::Change && e.voice == musicVoice) musicVolumes.push_back(e.volume);
        EXPECT_FALSE(e.kind == Kind::Change && e.voice == effectVoice) << "only music follows the music volume";
    }
    // The sound slider acts through one master volume, sent once, and leaves the volumes of the
    // separate voices alone.
    EXPECT_EQ(masters, std::vector<float>{0.3f});
    ASSERT_EQ(musicVolumes.size(), 1u);
    // The source's own volume times the music volume: 0.5 × 0.4 = 0.2.
    EXPECT_FLOAT_EQ(musicVolumes[0], 0.5f * 0.4f);

    // Paused (time scale 0): the choice is kept, the level stays silent until it resumes.
    AudioListener::SetVolume(0.0f);
    Time::SetTimeScale(0.0f);
    SliderOf("SoundRow").SetValue(0.8f);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sound"), 0.8f);
    Time::SetTimeScale(1.0f);

    // The panel opens on what is stored, not on the silenced listener or the scene's defaults.
    Object(kPanel).SetActive(false);
    Object(kPanel).SetActive(true);
    EXPECT_FLOAT_EQ(SliderOf("SoundRow").GetValue(), 0.8f);
    EXPECT_FLOAT_EQ(SliderOf("MusicRow").GetValue(), 0.4f);
}

TEST_F(OptionsPanelTest, QualityFullScreenAndWindowSizeAreAppliedAndStored) {
    EXPECT_TRUE(QualityTick(2) && !QualityTick(0) && !QualityTick(1)) << "high is the default";
    ASSERT_TRUE(Press(std::string(kPanel) + "/Panel/QualityRow/Quality0"));
    EXPECT_TRUE(QualityTick(0) && !QualityTick(1) && !QualityTick(2));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    // The fallback of -1 tells a stored 0 from a value that was not written.
    EXPECT_EQ(PlayerPrefs::GetInt("RenderQuality", -1), 0);
    ASSERT_TRUE(Press(std::string(kPanel) + "/Panel/QualityRow/Quality1"));
    // The second choice gives quality level 2, not 1: choices are places in
    // OptionsScript::kQualityLevels, not levels themselves.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);

    // Compared for inequality alone, so the test does not depend on how far one change moves the
    // number.
    const unsigned before = DisplaySettings::Revision();
    Toggle& fullscreen = Component<Toggle>(std::string(kPanel) + "/Panel/FullscreenRow/Toggle");
    EXPECT_FALSE(fullscreen.IsOn());
    ASSERT_TRUE(fullscreen.Press());
    EXPECT_TRUE(DisplaySettings::Fullscreen());
    EXPECT_NE(DisplaySettings::Revision(), before) << "the window sees the change on its next frame";
    EXPECT_EQ(PlayerPrefs::GetInt("Fullscreen"), 1);
    // F11 elsewhere while the panel is open: the toggle follows.
    DisplaySettings::ToggleFullscreen();
    Frames(1);
    EXPECT_FALSE(fullscreen.IsOn());

    // This one button both shows the size and steps to the next with each press.
    const std::string size = std::string(kPanel) + "/Panel/WindowRow/Size";
    EXPECT_EQ(TextOf(size + "/Text"), "1280 \u00d7 720");
    ASSERT_TRUE(Press(size));
    EXPECT_EQ(TextOf(size + "/Text"), "1600 \u00d7 900");
    EXPECT_EQ(PlayerPrefs::GetString("WindowSize"), "1600x900");
    ASSERT_TRUE(Press(size));
    ASSERT_TRUE(Press(size));
    EXPECT_EQ(PlayerPrefs::GetString("WindowSize"), "960x540") << "after the largest comes the smallest";

    ASSERT_TRUE(Press(std::string(kPanel) + "/Panel/BackButton"));
    EXPECT_FALSE(Shown(kPanel));
}

TEST_F(OptionsPanelTest, LeadsToTheControlsPanel) {
    ASSERT_TRUE(Press(std::string(kPanel) + "/Panel/ControlsRow/Open"));
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_TRUE(Shown("/Canvas/ControlsPanel"));
}

// The next run starts with what was chosen; what a damaged or foreign store holds is ignored.
TEST(StoredOptions, AreTakenAtTheStartOfARunAndBadValuesAreIgnored) {
    StaticState::ResetAll();
    PlayerPrefs::SetFloat("music", 0.25f);
    PlayerPrefs::SetInt("RenderQuality", 0);
    PlayerPrefs::SetInt("Fullscreen", 1);
    PlayerPrefs::SetString("WindowSize", "1600x900");
    // Two loaders share the work: this one takes the music volume and quality, and
    // DisplaySettings::LoadStored takes full screen and window size. Both must run after the
    // values are stored.
    OptionsScript::ApplyStored();
    DisplaySettings::LoadStored();
    EXPECT_FLOAT_EQ(AudioListener::MusicVolume(), 0.25f);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_TRUE(DisplaySettings::Fullscreen());
    EXPECT_EQ(DisplaySettings::WindowSize(), (DisplaySettings::Size{1600, 900}));

    StaticState::ResetAll();
    PlayerPrefs::SetFloat("music", 7.0f);
    PlayerPrefs::SetInt("RenderQuality", 9);
    // The bad sizes differ in kind: no numbers, one half missing, too small, too large, text after
    // a valid size, and a negative width. After each the default of 1280 × 720 must stand.
    for (const char* bad : {"huge", "1600x", "x900", "10x10", "99999x900", "1600x900x2", "-1280x720"}) {
        SCOPED_TRACE(bad);
        PlayerPrefs::SetString("WindowSize", bad);
        DisplaySettings::LoadStored();
        EXPECT_EQ(DisplaySettings::WindowSize(), (DisplaySettings::Size{1280, 720}));
    }
    OptionsScript::ApplyStored();
    EXPECT_FLOAT_EQ(AudioListener::MusicVolume(), 1.0f);
    // A stored choice of 9 is outside the table, so the default choice is used and turned into its
    // level.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), OptionsScript::kQualityLevels[OptionsScript::kDefaultQualityChoice]);
    // No fixture cleans up after this test, so it clears the stored values itself before the next
    // one runs.
    StaticState::ResetAll();
}

}  // namespace
}  // namespace gb
