/*
 * Plays the shipped scenes and checks that the panels covering the play take turns on screen. Time
 * passes through Sampled, which looks at the panels after each frame, so an overlap of a single
 * frame is caught too. For a level the helpers go in a fixed order, StartLevel, Begin, then
 * RunLowOnTime, as each starts from the screen the one before leaves. The free mode tests load
 * their scene directly and leave hub unset. The last two tests look at a zone's own message and
 * camera, and at the place of the pause dialog's ad card.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/media/Camera.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "game/core/DialogQueue.hpp"
#include "game/core/FreeModeScript.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/machines/WorkerScript.hpp"
#include "game/missions/FreeZone.hpp"
#include "support/FrontEndScenes.hpp"

namespace gb {
namespace {

/// Every panel of the hub that covers the play: at most one may be on screen at a frame.
const std::vector<std::string> kHubDialogs = {
    "/Canvas/ObjectivePanel", "/Canvas/PauseDialouge", "/Canvas/TimeUpDialouge", "/Canvas/NoCashimage",
    "/Canvas/completeImg",    "/Canvas/failedImg",     "/Canvas/CompleteDialog", "/Canvas/FailDialog",
    "/Canvas/RateDialouge",   "/Canvas/WatchVideoPanel", "/Canvas/MachineMenu",  "/Canvas/congratsPanel",
    "/Canvas/Loading",
};

class DialogQueueTest : public test::FrontEndScenes {
protected:
    // Gives the visible panels in the order of kHubDialogs, so a test can compare the whole list
    // and thereby also show that nothing else is up.
    std::vector<std::string> OnScreen() {
        std::vector<std::string> shown;
        for (const std::string& d : kHubDialogs) {
            if (Shown(d)) shown.push_back(d);
        }
        return shown;
    }
    /// Runs frames for `s` seconds of play, checking every frame.
    void Sampled(float s) {
        // Counts 60 frames to the second; the added half rounds to the nearest whole frame, so 0.1
        // s is 6 frames even if the product falls just short of 6.
        for (int i = 0, n = static_cast<int>(s * 60.0f + 0.5f); i < n; ++i) {
            Frames(1);
            const auto shown = OnScreen();
            // The message reads the second entry, which is there whenever the check fails, since
            // the text is built only then. The assert ends this helper but not the test that
            // called it.
            ASSERT_LE(shown.size(), 1u) << shown[0] << " and " << shown[1] << " at once";
        }
    }
    // The level number is stored before the load so that the scene finds it when it starts. The
    // hub is fetched again after each load, because a pointer from the scene before must not be
    // used.
    void StartLevel(int level) {
        PlayerPrefs::SetInt("C_Level", level);
        Load("GamePlay");
        hub = GamePlayScript::instance.Get();
        ASSERT_NE(hub, nullptr);
    }
    // Goes from the objective panel into running play. The few frames between the two presses let
    // the panel close before the start button is needed.
    void Begin() {
        Sampled(4.0f);  // the prompt is typed
        ASSERT_TRUE(Press("/Canvas/ObjectivePanel/GotIt"));
        Sampled(0.1f);
        ASSERT_TRUE(Press("/Canvas/HUD/StartButton"));
        Sampled(0.1f);
    }
    // Needs a level in play. It leaves about 7 s on the clock with the time-up panel alone on
    // screen, and the timings in the result test count on that.
    void RunLowOnTime() {
        hub->currentTime = 8.0f;
        Sampled(1.0f);
        ASSERT_EQ(OnScreen(), std::vector<std::string>{"/Canvas/TimeUpDialouge"});
    }
    GamePlayScript* hub = nullptr;
};

TEST_F(DialogQueueTest, PauseHidesTheObjectivePanelWhichComesBackAndGoesOnTyping) {
    StartLevel(3);
    Sampled(0.5f);
    // Half a second in, the prompt is only partly typed; this piece is compared with the text
    // after the pause.
    const std::string typed = TextOf("/Canvas/ObjectivePanel/Prompt");
    ASSERT_FALSE(typed.empty());
    ASSERT_TRUE(Press("/Canvas/PauseButton"));
    Sampled(1.0f);
    EXPECT_EQ(OnScreen(), std::vector<std::string>{"/Canvas/PauseDialouge"});
    ASSERT_TRUE(Press("/Canvas/PauseDialouge/Panel/ResumeButton"));
    Sampled(0.5f);
    EXPECT_EQ(OnScreen(), std::vector<std::string>{"/Canvas/ObjectivePanel"});
    const std::string later = TextOf("/Canvas/ObjectivePanel/Prompt");
    EXPECT_GT(later.size(), typed.size());
    // A search from position 0 backwards can match only at the start, so 0 means that the later
    // text begins with the earlier one.
    EXPECT_EQ(later.rfind(typed, 0), 0u) << later;  // went on from where it stopped
    Begin();
    EXPECT_EQ(OnScreen(), std::vector<std::string>{});
}

TEST_F(DialogQueueTest, ALevelsResultClosesTheTimeUpPanelForGoodAndShowsAlone) {
    struct Case {
        bool win;
        const char* banner;
        const char* dialog;
    };
    // The loss runs first and the win last, because the rate prompt after the loop is opened from
    // the complete dialog that the win leaves on screen.
    for (const Case c : {Case{false, "/Canvas/failedImg", "/Canvas/FailDialog"},
                         Case{true, "/Canvas/completeImg", "/Canvas/CompleteDialog"}}) {
        SCOPED_TRACE(c.dialog);
        StartLevel(3);
        Begin();
        RunLowOnTime();
        // The win is reported while the time-up panel is still open, so the result has to close
        // it. In the losing case nothing is called and the clock runs out by itself.
        if (c.win) hub->ShowGameComplete();
        Sampled(c.win ? 2.1f : 8.0f);  // the win's banner at 2 s; the clock runs out at 7 s
        EXPECT_EQ(OnScreen(), std::vector<std::string>{c.banner});
        Sampled(4.0f);
        EXPECT_EQ(OnScreen(), std::vector<std::string>{c.dialog});
        Sampled(5.0f);
        EXPECT_EQ(OnScreen(), std::vector<std::string>{c.dialog});  // the time-up panel never returns
    }
    // The rate prompt, asked for from the result, takes its turn and gives the result back.
    ASSERT_TRUE(Press("/Canvas/CompleteDialog/Panel/RateButton"));
    Sampled(0.5f);
    EXPECT_EQ(OnScreen(), std::vector<std::string>{"/Canvas/RateDialouge"});
    ASSERT_TRUE(Press("/Canvas/RateDialouge/Panel/LaterButton"));
    Sampled(0.5f);
    EXPECT_EQ(OnScreen(), std::vector<std::string>{"/Canvas/CompleteDialog"});
}

// Pause is pressed while the machine menu is up. The menu gives way and must come back on resume,
// without its button being pressed again.
TEST_F(DialogQueueTest, TheFreeModesMachineMenuAndPauseShowOneAtATime) {
    Load("FreeMode");
    Sampled(0.5f);
    ASSERT_TRUE(Press("/Canvas/MachineButton"));
    Sampled(0.2f);
    EXPECT_EQ(OnScreen(), std::vector<std::string>{"/Canvas/MachineMenu"});
    ASSERT_TRUE(Press("/Canvas/PauseButton"));
    Sampled(0.2f);
    EXPECT_EQ(OnScreen(), std::vector<std::string>{"/Canvas/PauseDialouge"});
    ASSERT_TRUE(Press("/Canvas/PauseDialouge/Panel/ResumeButton"));
    Sampled(0.2f);
    EXPECT_EQ(OnScreen(), std::vector<std::string>{"/Canvas/MachineMenu"});
}

TEST_F(DialogQueueTest, AFreeZonesMessageAndCameraCloseWhenAnotherMachineIsChosen) {
    Load("FreeMode");
    Sampled(0.1f);
    ASSERT_NE(FreeModeScript::instance.Get(), nullptr);
    FreeModeScript& free = *FreeModeScript::instance;
    // -1 means not found yet. The first zone that is not the worker's becomes the one to switch
    // to.
    int meeting = -1, other = -1;
    for (int i = 0; i < free.MachineCount(); ++i) {
        if (free.Zone(i)->title == "Meeting the worker") meeting = i;
        else if (other < 0) other = i;
    }
    ASSERT_GE(meeting, 0);
    free.ChooseMachine(meeting);
    Sampled(0.2f);
    // The car has met the worker's scene, the worker has walked over and the scene camera has
    // come to its shot.
    const auto workers = engine.FindObjectsOfType<WorkerScript>(true);
    ASSERT_EQ(workers.size(), 1u);
    WorkerScript& worker = *workers[0];
    ASSERT_TRUE(worker.target && worker.Cam && worker.CamTrans && worker.Panel);
    // The test doesn't wait for the walk and the camera move: it switches the worker's scene on
    // and puts both straight at their goals, leaving the script to open the panel in the next
    // frames.
    worker.GetTransform().Parent()->GetGameObject().SetActive(true);
    worker.GetTransform().SetPosition(worker.target->GetTransform().Position());
    worker.Cam->GetTransform().SetPosition(worker.CamTrans->GetTransform().Position());
    worker.Cam->GetTransform().SetRotation(worker.CamTrans->GetTransform().Rotation());
    Sampled(0.2f);
    // The panel must be seen open first; otherwise the checks that it closed would also pass for
    // one that never opened.
    ASSERT_TRUE(worker.Panel->IsActiveInHierarchy());
    free.ChooseMachine(other);
    Sampled(2.0f);
    EXPECT_FALSE(worker.Panel->IsActiveInHierarchy());
    EXPECT_FALSE(worker.Cam->IsActiveInHierarchy());
}

TEST_F(DialogQueueTest, ThePauseDialogsAdCardCoversNeitherTheRadarNorAControl) {
    auto overlap = [](const UiRect& a, const UiRect& b) {
        // The comparisons are strict, so rectangles that only share an edge do not overlap: one
        // from 0 to 100 and one starting at 100 are apart.
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    for (const int level : {3, 4, 14, 21}) {
        SCOPED_TRACE(level);
        StartLevel(level);
        Begin();
        ASSERT_TRUE(Press("/Canvas/PauseButton"));
        Sampled(0.2f);
        const UiRect card = RectTransform::ComputeRect(Object("/Canvas/PauseDialouge/NativeAdPanel"));
        // The radar camera's viewport, in reference pixels with y down.
        const Vec4 v = Component<Camera>("/Radar/RadarCamera").viewport;
        // The viewport holds x, y, width and height as fractions, with y measured from the bottom,
        // so the top edge is one minus y minus height. With y 0.7 and height 0.25 the top lies at
        // 0.05 * 720 = 36 pixels.
        const UiRect radar{v.x * 1280.0f, (1.0f - v.y - v.w) * 720.0f, v.z * 1280.0f, v.w * 720.0f};
        EXPECT_FALSE(overlap(card, radar));
        Object("/Canvas/Controls").ForEachInTree([&](GameObject& o) {
            const bool control = o.GetComponent<Button>() || o.GetComponent<Slider>() || o.GetComponent<PointerEvents>();
            // Controls hidden in this level are passed over, as a card cannot cover what is not on
            // screen.
            if (control && o.IsActiveInHierarchy()) {
                EXPECT_FALSE(overlap(card, RectTransform::ComputeRect(o))) << o.Path();
            }
        });
    }
}

}  // namespace
}  // namespace gb
