/*
 * Checks the analytics front end with two back ends: a file log that writes events as JSON lines,
 * and the in-memory recorder that serves calls when nothing else is installed. Events go through
 * the static Analytics access point or straight into a LocalAnalytics, wait in its buffer, and
 * reach the file on a flush or when the log is destroyed. The fixture supplies a temporary folder,
 * a fixed clock and a reset of static state around each test, because the installed service and
 * the recorder outlive a single test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "engine/core/StaticState.hpp"
#include "engine/services/Analytics.hpp"
#include "engine/services/LocalAnalytics.hpp"
#include "engine/services/TempDir.hpp"

namespace gb {
namespace {

namespace fs = std::filesystem;

class AnalyticsLog : public testing::Test {
protected:
    void SetUp() override { StaticState::ResetAll(); }
    void TearDown() override { StaticState::ResetAll(); }

    /// The log's lines, parsed.
    std::vector<Json> Lines() const {
        std::vector<Json> lines;
        std::istringstream in(test::TempDir::ReadFile(path));
        for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
        return lines;
    }

    test::TempDir dir;
    // Built from dir, so it must stay declared after it: members are initialised in declaration
    // order.
    std::string path = dir.Path("data/" + std::string(LocalAnalytics::kFileName));
    // 2026-12-23 07:15:00.123 UTC
    LocalAnalytics::Clock clock = [] {
        return std::chrono::system_clock::time_point(std::chrono::milliseconds(1798010100123));
    };
};

TEST_F(AnalyticsLog, EventsAreBufferedUntilFlushThenAppendedOneJsonLineEach) {
    {
        LocalAnalytics log(path, clock);
        Analytics::Set(&log);
        Analytics::Get().AddProgressionEvent(ProgressionStatus::Complete, " Level 3");
        Analytics::Get().LogEvent("LevelComplete", {{"Level", 3}, {"Time", 12.5}, {"Mode", "Career"}});
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(log.PendingCount(), 2u);
        Analytics::Get().Flush();
        EXPECT_EQ(log.PendingCount(), 0u);
        // A null Json stands for no parameters and comes out in the file as an empty object, not
        // as null.
        Analytics::Get().LogEvent("RewardTime", Json());
        // Text that is not UTF-8 is written with a replacement character instead of throwing.
        Analytics::Get().AddProgressionEvent(ProgressionStatus::Fail, "bad \xff byte");
        // The front end holds a plain pointer to the local log, so it is cleared before the log
        // goes out of scope.
        Analytics::Set(nullptr);
    }  // the rest is written when the service goes away

    const std::vector<Json> lines = Lines();
    // Two lines come from the flush and two from the destructor. ASSERT stops here on a mismatch,
    // since the checks below index up to lines[3].
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], Json({{"time", "2026-12-23T07:15:00.123Z"},
                              {"kind", "progression"},
                              {"name", " Level 3"},
                              {"status", "Complete"}}));
    EXPECT_EQ(lines[1]["kind"], "event");
    EXPECT_EQ(lines[1]["name"], "LevelComplete");
    EXPECT_EQ(lines[1]["params"], Json({{"Level", 3}, {"Time", 12.5}, {"Mode", "Career"}}));
    EXPECT_EQ(lines[2]["params"], Json::object());
    EXPECT_EQ(lines[3]["status"], "Fail");
    EXPECT_EQ(lines[3]["name"], "bad \xEF\xBF\xBD byte");

    // A later run appends.
    LocalAnalytics next(path, clock);
    next.AddProgressionEvent(ProgressionStatus::Start, " Level 4");
    next.Flush();
    EXPECT_EQ(Lines().size(), 5u);
}

TEST_F(AnalyticsLog, AnUnwritableLogKeepsItsEventsForTheNextFlush) {
    // A plain file takes the name that the log needs for its folder, so opening the log fails
    // whatever the user's permissions are.
    test::TempDir::WriteFile(dir.Path("blocker"), "");
    LocalAnalytics log(dir.Path("blocker/analytics.jsonl"), clock);
    log.LogEvent("DoubleCash", {{"Level", 2}});
    log.Flush();
    EXPECT_EQ(log.PendingCount(), 1u);
    EXPECT_NE(log.LastError().find("blocker/analytics.jsonl"), std::string::npos) << log.LastError();
    fs::remove(dir.Path("blocker"));
    // The same object retries: the kept event is written once the name is free, and success clears
    // the earlier error.
    log.Flush();
    EXPECT_EQ(log.PendingCount(), 0u);
    EXPECT_TRUE(log.LastError().empty());
}

TEST_F(AnalyticsLog, TheDefaultServiceRecordsEveryCall) {
    Analytics::Get().AddProgressionEvent(ProgressionStatus::Start, " Level 1");
    Analytics::Get().LogEvent("LevelFailed", {{"Level", 1}});
    Analytics::Get().Flush();
    using Call = RecordingAnalytics::Call;
    // Calls are compared whole and in order, so fields that a kind does not use must hold their
    // defaults, such as status Start for an event or a flush.
    const std::vector<Call> expected = {
        {Call::Kind::Progression, ProgressionStatus::Start, " Level 1", Json()},
        {Call::Kind::Event, ProgressionStatus::Start, "LevelFailed", Json({{"Level", 1}})},
        {Call::Kind::Flush, ProgressionStatus::Start, "", Json()},
    };
    EXPECT_EQ(Analytics::Recorder().calls, expected);
    EXPECT_EQ(Analytics::Recorder().EventsNamed("LevelFailed").size(), 1u);
    StaticState::ResetAll();
    EXPECT_TRUE(Analytics::Recorder().calls.empty());
}

}  // namespace
}  // namespace gb
