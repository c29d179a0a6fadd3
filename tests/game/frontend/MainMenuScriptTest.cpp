/*
 * Checks the main menu from the splash to level selection: which dialogs come up and in what
 * order, quitting, links, and the prizes that pay cash or machines. Each test sets up PlayerPrefs
 * and then loads the scene, since the menu decides at its start what to show. Days and waiting
 * times come from clocks the tests set themselves, so a day passes by changing a string. Loading
 * the menu again stands for the next start of the game, with the stored values kept.
 */
#include <climits>

#include <gtest/gtest.h>

#include "engine/core/Debug.hpp"
#include "engine/services/Application.hpp"
#include "engine/services/DailyRewardCalendar.hpp"
#include "engine/services/DailyRewards.hpp"
#include "engine/services/Links.hpp"
#include "engine/services/RecordingLinks.hpp"
#include "engine/services/TimedRewards.hpp"
#include "game/frontend/MainMenuScript.hpp"
#include "support/FrontEndScenes.hpp"

namespace gb {
namespace {

class MainMenuTest : public test::FrontEndScenes {
protected:
    void SetUp() override {
        FrontEndScenes::SetUp();
        // The clock reads the member at each call, so assigning to today is enough to move to
        // another day.
        DailyRewards::SetClock([this] { return today; });
    }
    // Looked up on each call, because a new load brings a new menu object. It may be used only
    // once the main menu is loaded.
    MainMenuScript& Menu() { return *MainMenuScript::instance; }
    int Cash() { return PlayerPrefs::GetInt("Cash"); }
    std::string today = "2026-12-23";
};

TEST_F(MainMenuTest, DialogsComeOneAtATimeInTheirOrderOverTheFirstStarts) {
    const std::vector<std::string> dialogs = {"/Canvas/PrivacyDialog", "/Canvas/RateDialouge", "/Canvas/DailyPanel",
                                              "/Canvas/ExitDialouge", "/Canvas/StorePanel", "/Canvas/Loading"};
    // Lists whatever is visible, so comparing it with a single name also proves that no second
    // dialog lies over the first.
    auto onScreen = [&] {
        std::vector<std::string> shown;
        for (const std::string& d : dialogs) {
            if (Shown(d)) shown.push_back(d);
        }
        return shown;
    };
    struct Step {
        const char* dialog;  // the one dialog on screen
        const char* press;   // the button that closes it
    };
    // A new day's prize waits at every start until it is claimed (at the second).
    const std::vector<std::vector<Step>> starts = {
        {{"/Canvas/PrivacyDialog", "/Canvas/PrivacyDialog/Panel/Accept"}, {"/Canvas/DailyPanel", "/Canvas/DailyPanel/Panel/Close"}},
        {{"/Canvas/RateDialouge", "/Canvas/RateDialouge/Panel/Later"}, {"/Canvas/DailyPanel", "/Canvas/DailyPanel/Panel/Claim"}},
        {},
        {{"/Canvas/RateDialouge", "/Canvas/RateDialouge/Panel/RateNow"}},
        {},
        {},
    };
    for (size_t i = 0; i < starts.size(); ++i) {
        SCOPED_TRACE("start " + std::to_string(i + 1));
        Load("MainMenu");
        Frames(1);
        EXPECT_EQ(PlayerPrefs::GetInt("RateCont"), static_cast<int>(i) + 1);
        for (const Step& step : starts[i]) {
            EXPECT_EQ(onScreen(), std::vector<std::string>{step.dialog});
            ASSERT_TRUE(Press(step.press));
            // Claiming can leave the daily panel open to show the result, and then it has to be
            // closed before the next check.
            if (std::string(step.dialog) == "/Canvas/DailyPanel" && Shown(step.dialog)) {
                ASSERT_TRUE(Press("/Canvas/DailyPanel/Panel/Close"));
            }
            // A waiting dialog comes up on a later frame, not within the press that closes the one
            // before it.
            Frames(1);
        }
        EXPECT_EQ(onScreen(), std::vector<std::string>{});
    }
    EXPECT_EQ(PlayerPrefs::GetInt("g"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("sound"), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("Privacy"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("AlreadyRated"), 1);
}

TEST_F(MainMenuTest, ADialogAskedForWhileAnotherIsUpWaitsAndTheLoadingPanelClosesEveryOther) {
    // With the notice accepted and today's prize taken before the load, the menu opens with
    // neither in the way, and the exit dialog is the first one up.
    PlayerPrefs::SetInt("Privacy", 1);
    DailyRewards::Claim();
    Load("MainMenu");
    ASSERT_TRUE(Press("/Canvas/BottomBar/Exit"));
    Frames(1);
    ASSERT_TRUE(Shown("/Canvas/ExitDialouge"));
    Component<DailyRewardCalendar>("/DailyCalendar").OpenCalendar();  // asked for while the exit dialog is up
    Frames(1);
    EXPECT_TRUE(Shown("/Canvas/ExitDialouge"));
    EXPECT_FALSE(Shown("/Canvas/DailyPanel"));
    // Closing the exit dialog lets the calendar asked for earlier appear: the request was kept,
    // not dropped.
    ASSERT_TRUE(Press("/Canvas/ExitDialouge/Panel/No"));
    Frames(1);
    EXPECT_TRUE(Shown("/Canvas/DailyPanel"));
    Menu().PlayClicked();
    Frames(1);
    EXPECT_TRUE(Shown("/Canvas/Loading"));
    EXPECT_FALSE(Shown("/Canvas/DailyPanel"));
}

TEST_F(MainMenuTest, DecliningThePrivacyNoticeOrConfirmingExitQuits) {
    Load("MainMenu");
    ASSERT_TRUE(Press("/Canvas/PrivacyDialog/Panel/Decline"));
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(PlayerPrefs::GetInt("Privacy"), 0);
    // The request stays set until cleared, and would otherwise make the check after No fail.
    Application::ClearQuitRequest();

    PlayerPrefs::SetInt("Privacy", 1);
    Load("MainMenu");
    ASSERT_TRUE(Press("/Canvas/BottomBar/Exit"));
    ASSERT_TRUE(Press("/Canvas/ExitDialouge/Panel/No"));
    EXPECT_FALSE(Shown("/Canvas/ExitDialouge"));
    EXPECT_FALSE(Application::QuitRequested());
    ASSERT_TRUE(Press("/Canvas/BottomBar/Exit"));
    ASSERT_TRUE(Press("/Canvas/ExitDialouge/Panel/Yes"));
    EXPECT_TRUE(Application::QuitRequested());
}

// The splash stays three seconds in all, the platform's own start (a browser's page load)
// counted in them; the start is counted once.
TEST_F(MainMenuTest, TheSplashStaysThreeSecondsCountingThePlatformsStart) {
    // The time left is 3 s less the platform's start: 2 s leaves 1 s. A start of 4.5 s is already
    // past the total, so the menu must come within the 0.2 s below.
    for (const auto& [startup, stays] : std::vector<std::pair<float, float>>{{0.0f, 3.0f}, {2.0f, 1.0f}, {4.5f, 0.0f}}) {
        Application::SetStartupSeconds(startup);
        Load("Splash");
        if (stays > 0.0f) {
            Seconds(stays - 0.1f);
            EXPECT_EQ(SceneName(), "Splash") << "started after " << startup << " s";
        }
        Seconds(0.2f);
        EXPECT_EQ(SceneName(), "MainMenu") << "started after " << startup << " s";
        // Zero shows that the splash has taken the startup time; left in place, it would shorten a
        // later splash too.
        EXPECT_EQ(Application::TakeStartupSeconds(), 0.0f);
    }
}

TEST_F(MainMenuTest, PlayShowsLoadingAndOpensLevelSelectionSixSecondsLater) {
    Load("MainMenu");
    ASSERT_TRUE(Press("/Canvas/PrivacyDialog/Panel/Accept"));
    Frames(1);  // the daily prize waited for the notice
    ASSERT_TRUE(Press("/Canvas/DailyPanel/Panel/Close"));
    ASSERT_TRUE(Press("/Canvas/Buttons/Play"));
    EXPECT_TRUE(Shown("/Canvas/Loading"));
    // The delay is 6 s, checked at 5.9 s and again at 6.1 s.
    Seconds(5.9f);
    EXPECT_EQ(SceneName(), "MainMenu");
    Seconds(0.2f);
    EXPECT_EQ(SceneName(), "LevelSelection");
}

TEST_F(MainMenuTest, LinksOpenTheStorePageAndTheSetAddresses) {
    RecordingLinks links;
    Links::Set(&links);
    Load("MainMenu");
    Press("/Canvas/BottomBar/Rate");
    Press("/Canvas/BottomBar/MoreGames");
    Press("/Canvas/BottomBar/Privacy");
    // The recorder is a local object, so it is unhooked before it goes out of scope; its list of
    // calls can still be read.
    Links::Set(nullptr);
    using Call = RecordingLinks::Call;
    EXPECT_EQ(links.calls, (std::vector<Call>{{Call::Kind::StorePage, "com.groundbreak.construction"},
                                              {Call::Kind::Url, Menu().moreGamesUrl},
                                              {Call::Kind::Url, Menu().privacyPolicyUrl}}));
}

TEST_F(MainMenuTest, DailyPrizeIsPaidOncePerDayAndDoubledOnce) {
    // The last claim was made the day before today, so the row of days goes on and day 4 follows
    // the stored 3.
    PlayerPrefs::SetString(DailyRewards::kLastClaimKey, "2026-12-22");
    PlayerPrefs::SetInt(DailyRewards::kLastDayKey, 3);  // day 4 waits: 10000
    PlayerPrefs::SetInt("Privacy", 1);
    Load("MainMenu");
    EXPECT_TRUE(Shown("/Canvas/DailyPanel"));
    ASSERT_TRUE(Press("/Canvas/DailyPanel/Panel/Claim"));
    EXPECT_EQ(Cash(), 10000);
    EXPECT_EQ(TextOf("/Canvas/CashPanel/CashText"), "10000");
    EXPECT_EQ(TextOf("/Canvas/DailyPanel/Panel/Balance/Value"), "10000");
    EXPECT_FALSE(Press("/Canvas/DailyPanel/Panel/Claim"));  // claimed for today
    // Claiming past the button is refused as well: 0 is returned and the cash stays the same.
    EXPECT_EQ(DailyRewards::Claim(), 0);
    EXPECT_EQ(Cash(), 10000);

    // The double-reward video's reward pays the prize once more, and only once.
    Menu().DoubleRewardAdded();
    Menu().DoubleRewardAdded();
    EXPECT_EQ(Cash(), 20000);
    EXPECT_TRUE(Shown("/Canvas/DailyPanel/Panel/CoinsAnim"));
    EXPECT_FALSE(Component<Button>("/Canvas/DailyPanel/Panel/Double").IsInteractable());

    // Reopening the menu the same day offers nothing; the next day pays day 5.
    Load("MainMenu");
    EXPECT_FALSE(Shown("/Canvas/DailyPanel"));
    today = "2026-12-24";
    Load("MainMenu");
    EXPECT_TRUE(Shown("/Canvas/DailyPanel"));
    ASSERT_TRUE(Press("/Canvas/DailyPanel/Panel/Claim"));
    // Day 5 pays 15000 on top of the 20000 already held.
    EXPECT_EQ(Cash(), 35000);
}

TEST_F(MainMenuTest, MachineDaysGrantAProVersionAndNeverTakeOneAway) {
    struct Case {
        int day;
        const char* key;
    };
    for (const Case c : {Case{2, "Vehicle0Status"}, Case{6, "Vehicle2Status"}, Case{7, "Vehicle4Status"}}) {
        SCOPED_TRACE("day " + std::to_string(c.day));
        StaticState::ResetAll();
        // The reset clears the static state the fixture prepared, so the clock is set again before
        // the menu loads.
        DailyRewards::SetClock([this] { return today; });
        // Storing the day before makes the wanted day the next to claim: 1 stored gives day 2.
        PlayerPrefs::SetInt(DailyRewards::kLastDayKey, c.day - 1);
        PlayerPrefs::SetInt("Privacy", 1);
        Load("MainMenu");
        ASSERT_TRUE(Press("/Canvas/DailyPanel/Panel/Claim"));
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), 1);
        // A machine day pays no cash, so there is nothing to double and that button stays off.
        EXPECT_EQ(Cash(), 0);
        EXPECT_FALSE(Component<Button>("/Canvas/DailyPanel/Panel/Double").IsInteractable());
    }
    // An owned machine stays owned whatever the day brings.
    StaticState::ResetAll();
    PlayerPrefs::SetInt("Vehicle0Status", 1);
    Load("MainMenu");
    // Day 2 grants the machine already owned, and 9 lies beyond the days tried above; after both
    // the stored 1 must remain.
    Menu().OnClaimPrizeDailyReward(2);
    Menu().OnClaimPrizeDailyReward(9);
    EXPECT_EQ(PlayerPrefs::GetInt("Vehicle0Status"), 1);
}

TEST_F(MainMenuTest, VideoRewardsPayAndTimedRewardsOnlyLog) {
    Load("MainMenu");
    Menu().AddCashOnRewardedVideo();
    Menu().Add1000CashOnRewardedVideo();
    EXPECT_EQ(Cash(), 2000);
    EXPECT_EQ(TextOf("/Canvas/CashPanel/CashText"), "2000");

    int64_t now = 1'000'000;
    TimedRewards::Instance().SetClock([&] { return now; });
    // Emptied so that the indices below count from the first timed claim.
    Debug::ClearLines();
    // Claim returns the index of the reward given, or -1 while the wait of 4 hours (14400 s) is
    // running.
    EXPECT_EQ(TimedRewards::Instance().Claim(), 0);
    EXPECT_EQ(TimedRewards::Instance().Claim(), -1);  // the wait has not passed
    now += 4 * 3600;
    EXPECT_EQ(TimedRewards::Instance().Claim(), 1);
    EXPECT_EQ(Cash(), 2000);
    EXPECT_EQ(TextOf("/Canvas/CashPanel/CashText"), "2000");
    const auto& lines = Debug::Lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Cash");
    EXPECT_EQ(lines[1], "250");
    EXPECT_EQ(lines[3], "500");
}

TEST_F(MainMenuTest, DamagedStoredCountersAndTimesNeitherWrapNorPay) {
    // Values a damaged or hand-edited store may hold, at the ends of their ranges.
    PlayerPrefs::SetInt("RateCont", INT_MAX);
    Load("MainMenu");
    EXPECT_EQ(PlayerPrefs::GetInt("RateCont"), 1);  // starts over instead of wrapping negative

    TimedRewards& timed = TimedRewards::Instance();
    const int64_t now = 1'000'000;
    timed.SetClock([&] { return now; });
    struct Case {
        const char* lastClaim;
        int lastIndex;
        int64_t secondsLeft;
        int claimed;  // reward index, -1 for none
    };
    // INT_MAX leaves 1 when divided by three, so the next index is 2; INT_MAX - 1 leaves 0, so the
    // next is 1. Adding one to INT_MAX first would overflow, as would subtracting the first claim
    // time from now in 64 bits.
    const Case cases[] = {
        {"-9223372036854775807", INT_MAX, 0, 2},      // claimed at the start of time: due; the next of three
        {"9223372036854775807", 0, 4 * 3600, -1},     // claimed in the far future: one wait at most
        {"12x", INT_MIN, 0, 0},                       // unreadable: as if never claimed
        {"-1000000", INT_MAX - 1, 0, 1},              // due; INT_MAX is 1 past a multiple of three
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastClaim);
        // Both keys are written for each case, so none depends on what an earlier claim stored.
        PlayerPrefs::SetString(TimedRewards::kLastClaimKey, c.lastClaim);
        PlayerPrefs::SetInt(TimedRewards::kLastIndexKey, c.lastIndex);
        // Read before claiming, because a granted claim starts the wait again.
        EXPECT_EQ(timed.SecondsLeft(), c.secondsLeft);
        EXPECT_EQ(timed.Claim(), c.claimed);
    }
    EXPECT_EQ(Cash(), 0);  // timed rewards only log here
}

}  // namespace
}  // namespace gb
