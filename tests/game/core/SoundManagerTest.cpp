/*
 * Tests sound and quality settings in a running engine. One SoundManager outlives scene loads,
 * SettingScript turns a slider value into the master volume and a stored "sound" value that a
 * level start reads back, and a quality choice sets both the level and the tick marks. Frames have
 * to run after a scene or hub is built before its start-up effects can be checked.
 */
#include <gtest/gtest.h>

#include "engine/media/AudioListener.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/ui/Slider.hpp"
#include "game/core/QualitySettings.hpp"
#include "game/core/SettingScript.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/HubFixture.hpp"

namespace gb {
namespace {

class SoundManagerTest : public test::HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        // A scene with its own sound manager, as every scene of the game has.
        content.Write("scenes/WithSound.json", R"({"objects": [
            {"name": "Sound", "components": [
                {"type": "AudioSource"},
                {"type": "SoundManager", "GameplaySound": "/Sound/Music", "completeClip": "success"}],
             "children": [{"name": "Music", "components": [{"type": "AudioSource", "clip": "music", "loop": true}]}]},
            {"name": "Other"}]})");
    }
};

TEST_F(SoundManagerTest, TheFirstSoundManagerSurvivesSceneLoadsAndLaterCopiesRemoveThemselves) {
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    ASSERT_FALSE(engine->LoadSceneNow("WithSound").has_value());
    engine->Frame(0.02f);
    SoundManager* first = SoundManager::Instance();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->GameplaySound && first->GameplaySound->IsPlaying());
    RunFor(1.0f);
    // A restart would put the position back near zero, so a larger value after the reload shows
    // unbroken playback.
    const float played = first->GameplaySound->PlaybackTime();

    // The file holds another SoundManager, so the reload brings in a second one; the pointer check
    // below shows that the newcomer is the one that went.
    engine->LoadScene("WithSound");
    RunFor(0.1f);
    EXPECT_NE(engine->Find("/Other"), nullptr);
    EXPECT_EQ(engine->FindObjectsOfType<SoundManager>().size(), 1u);
    EXPECT_EQ(SoundManager::Instance(), first);
    EXPECT_TRUE(first->GameplaySound->IsPlaying());
    EXPECT_GT(first->GameplaySound->PlaybackTime(), played);  // the music did not restart

    // Effects play as one-shots on the manager's own source, apart from the looping music on its
    // child.
    first->PlaySfx(first->completeClip);
    EXPECT_EQ(first->GetComponent<AudioSource>()->OneShotCount(), 1u);
}

TEST_F(SoundManagerTest, VolumeSliderSetsAndStoresTheMasterVolumeAndTheNextLevelStartAppliesIt) {
    auto* settings = engine->CreateObject("Settings").AddComponent<SettingScript>();
    auto* slider = engine->CreateObject("Volume").AddComponent<Slider>();
    slider->SetValue(0.3f);
    settings->SetSound(slider);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.3f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sound"), 0.3f);

    // Raised again so that 0.3 after the level start can come only from the stored value.
    AudioListener::SetVolume(1.0f);
    BuildHub(3);
    engine->Frame(0.02f);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.3f);
}

TEST_F(SoundManagerTest, LevelPlaysAtVolumeZeroBeforeTheMainMenuEverRan) {
    // No "sound" value is stored here, and the level start then sets 0; the main menu's first run
    // is what stores 1.
    BuildHub(3);
    engine->Frame(0.02f);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.0f);
}

TEST_F(SoundManagerTest, QualityChoicesTickOneMarkAndSelectLevelsZeroTwoAndFour) {
    auto* settings = engine->CreateObject("Settings").AddComponent<SettingScript>();
    for (int i = 0; i < 3; ++i) settings->CheckMarks.push_back(&engine->CreateObject("Tick" + std::to_string(i)));
    struct Case {
        int choice, level;
        std::vector<bool> ticks;
    };
    // Choice 3 has no mark: it clears all three yet selects level 4, as choice 2 does.
    for (const Case& c : {Case{1, 2, {false, true, false}}, Case{0, 0, {true, false, false}},
                          Case{2, 4, {false, false, true}}, Case{3, 4, {false, false, false}}}) {
        settings->SetGameQuality(c.choice);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level) << c.choice;
        std::vector<bool> ticks;
        for (const auto& m : settings->CheckMarks) ticks.push_back(m->IsActiveSelf());
        EXPECT_EQ(ticks, c.ticks) << c.choice;
    }
}

}  // namespace
}  // namespace gb
