/*
 * Tests the connection probe against a fake ping, then the real socket ping against localhost. The
 * fixture installs a starter that hands the probe a `FakePing` and keeps a pointer to it, so a
 * test decides when the answer comes and how slow it is. `Check` starts a request, frames let the
 * probe poll, and the callback records the outcome in `answers` and `result`. The same probe
 * serves several cases in a row, so each must leave it idle for the next.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/services/SocketPing.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/services/RemoteSettings.hpp"
#include "game/monetisation/CheckInternetPing_GP.hpp"
#include "game/monetisation/NetworkPolicy.hpp"
#include "support/FrontEndScenes.hpp"

namespace gb {
namespace {

/// A ping whose answer the test sets.
struct FakePing final : Ping {
    bool done = false;
    int ms = -1;
    bool IsDone() const override { return done; }
    // Reports −1 until `done`, whatever `ms` holds, so a test may set both in either order between
    // frames.
    int Time() const override { return done ? ms : -1; }
};

class CheckInternetPingTest : public test::FrontEndScenes {
protected:
    void SetUp() override {
        FrontEndScenes::SetUp();
        PlayerPrefs::SetInt("Privacy", 1);  // the probe sends only once the player has agreed
        // Ownership passes to the caller with the returned pointer. `last` only observes it, so
        // use it only while the probe still holds that ping.
        Ping::SetStarter([this](const std::string&) {
            auto p = std::make_unique<FakePing>();
            last = p.get();
            return p;
        });
        // Created after the starter is in place, so no request can reach the network.
        probe = engine.CreateObject("Probe").AddComponent<CheckInternetPing_GP>();
    }
    /// Starts a check; `answers` is how many callbacks came and `result` the last one.
    void Check() {
        probe->CheckInternetConnection([this](bool ok, CheckInternetPing_GP*) {
            ++answers;
            result = ok;
        });
    }

    CheckInternetPing_GP* probe = nullptr;
    FakePing* last = nullptr;
    int answers = 0;
    bool result = false;
};

TEST_F(CheckInternetPingTest, AnAnswerCountsOnlyInTimeAndUnderTheReplyLimit) {
    struct Case {
        int ms;
        float answerAfter;  // seconds; negative: never
        bool expected;
    };
    // In order: quick enough, too slow, finished but failed (−1), and no answer at all. Only the
    // first counts as a connection.
    for (const Case c : {Case{40, 0.05f, true}, Case{150, 0.05f, false}, Case{-1, 0.05f, false}, Case{40, -1.0f, false}}) {
        answers = 0;
        Check();
        // Busy from the call itself, before a frame has run.
        ASSERT_TRUE(probe->busy);
        if (c.answerAfter >= 0.0f) {
            Seconds(c.answerAfter);
            last->ms = c.ms;
            last->done = true;
            Frames(2);
        } else {
            Seconds(0.9f);
            EXPECT_EQ(answers, 0);  // still waiting
            // 0.9 + 0.2 = 1.1 s without an answer, so giving up must happen between 0.9 s and 1.1
            // s.
            Seconds(0.2f);          // about timeOut after the start
        }
        EXPECT_EQ(answers, 1) << c.ms;
        EXPECT_EQ(result, c.expected) << c.ms << " after " << c.answerAfter;
        EXPECT_FALSE(probe->busy);
        // The timer must be back at zero, or the next case would time out early.
        EXPECT_EQ(probe->tempTime, 0.0f);
    }
}

TEST_F(CheckInternetPingTest, ASecondRequestWhileBusyIsDroppedAndTheProbeIsRegisteredOnce) {
    Check();
    Check();
    last->ms = 10;
    last->done = true;
    Frames(2);
    // The second request is not queued either: its callback never comes, so one answer is the
    // total.
    EXPECT_EQ(answers, 1);
    auto* copy = engine.CreateObject("Copy").AddComponent<CheckInternetPing_GP>();
    // A later copy must not take over the registration.
    EXPECT_EQ(CheckInternetPing_GP::instance.Get(), probe);
    EXPECT_NE(copy, probe);
}

TEST_F(CheckInternetPingTest, NothingIsSentWithoutConsentOfflineOrInAScriptedSessionWhichAnswersNextFrame) {
    using Probe = NetworkPolicy::Probe;
    struct Case {
        int privacy;
        Probe probe;
        bool reachable;  // remote setting "InternetReachable"
        bool sends;
        bool answer;     // for a held probe: its answer on the next frame
    };
    // A ping goes out only in the last case: live, agreed to and reachable. A scripted probe
    // answers yes only under the same two conditions, so missing consent or an unreachable setting
    // turns it into a no.
    for (const Case c : {Case{0, Probe::Live, true, false, false}, Case{1, Probe::Live, false, false, false},
                         Case{1, Probe::Off, true, false, false}, Case{1, Probe::Scripted, true, false, true},
                         Case{1, Probe::Scripted, false, false, false}, Case{0, Probe::Scripted, true, false, false},
                         Case{1, Probe::Live, true, true, false}}) {
        SCOPED_TRACE(testing::Message() << "privacy " << c.privacy << " probe " << static_cast<int>(c.probe)
                                        << " reachable " << c.reachable);
        PlayerPrefs::SetInt("Privacy", c.privacy);
        RemoteSettings::Set({{"InternetReachable", c.reachable}});
        NetworkPolicy::SetProbe(c.probe);
        // Cleared so that a non-null value afterwards means this very check started a ping.
        last = nullptr;
        answers = 0;
        Check();
        EXPECT_EQ(last != nullptr, c.sends);
        if (!c.sends) {
            EXPECT_EQ(answers, 0);  // callers always hear back on a later frame
            Frames(1);
            EXPECT_EQ(answers, 1);
            EXPECT_EQ(result, c.answer);
        } else {
            // Finishes the ping with its default −1, which frees the probe before the loop ends.
            last->done = true;
            Frames(1);
        }
        EXPECT_FALSE(probe->busy);
    }
}

TEST(SocketPingTest, LocalhostAnswersAndAClosedAddressDoesNot) {
    // A listening TCP port on localhost, for systems where the ICMP socket is not allowed.
    const int server = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so the system picks a free one and `getsockname` reads it back below.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    getsockname(server, reinterpret_cast<sockaddr*>(&addr), &len);
    // Nothing calls `accept`: the system completes the handshake for queued connections, which is
    // enough for a connect to succeed.
    listen(server, 1);

    SocketPing ping("127.0.0.1", ntohs(addr.sin_port), 2.0f);
    // Waits at most 400 × 5 ms = 2 s in real time, since no engine frames drive this ping.
    for (int i = 0; i < 400 && !ping.IsDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(ping.IsDone());
    EXPECT_GE(ping.Time(), 0);
    EXPECT_LT(ping.Time(), CheckInternetPing_GP::kReplyLimitMs);
    EXPECT_EQ(ping.Used(), SocketPing::IcmpAllowed() ? SocketPing::Method::Icmp : SocketPing::Method::Tcp);
    close(server);

    SocketPing bad("not an address", 1, 0.1f);
    for (int i = 0; i < 100 && !bad.IsDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // A failed ping reports −1, which no real round trip can give.
    EXPECT_EQ(bad.Time(), -1);
}

}  // namespace
}  // namespace gb
