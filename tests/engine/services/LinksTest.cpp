/*
 * Checks how links leave the program: which addresses are accepted, how a store page address is
 * built, and how the opener program is started. LocalLinks does the real work and keeps the reason
 * for a failure in LastError, while the static Links access point falls back to a recorder that
 * just notes calls. Environment variables are changed through a scoped guard, so one test's
 * setting does not leak into the next.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "engine/core/StaticState.hpp"
#include "engine/services/Links.hpp"
#include "engine/services/LocalLinks.hpp"
#include "engine/services/TempDir.hpp"

namespace gb {
namespace {

namespace fs = std::filesystem;

/// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    // The old value is copied because setenv or unsetenv may invalidate the pointer from getenv.
    // An empty optional means the variable was unset, which differs from set but empty. The name
    // is kept as a pointer and must outlive the guard; the literals used here do.
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { previous ? setenv(name, previous->c_str(), 1) : unsetenv(name); }

private:
    const char* name;
    std::optional<std::string> previous;
};

TEST(LocalLinks, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool open;
    };
    // The scheme is matched without regard to case, a host is required, and a space or newline
    // anywhere rejects the address.
    const Case cases[] = {
        {"https://groundbreak.example/privacy", true},
        {"HTTP://groundbreak.example", true},
        {"http://host:8080/a?b=c#d", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"--help", false},
        {"https://", false},
        {"https:///no-host", false},
        {"https://host/with space", false},
        {"https://host/\nsecond", false},
        {"httpsx://host", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(LocalLinks::IsWebUrl(c.url), c.open) << c.url;

    ScopedEnv noLinks("GROUNDBREAK_NO_LINKS", "1");
    LocalLinks links;
    EXPECT_FALSE(links.OpenUrl("file:///etc/passwd"));
    EXPECT_NE(links.LastError().find("only http and https"), std::string::npos);
    EXPECT_TRUE(links.OpenUrl("https://groundbreak.example/privacy"));
}

TEST(LocalLinks, TheStorePageComesFromTheTemplateWithAnEncodedId) {
    EXPECT_EQ(LocalLinks::StorePageUrl("https://s.example/app/{appId}/reviews", "com.gb.game"),
              "https://s.example/app/com.gb.game/reviews");
    // Without an {appId} mark the id goes at the end. Its slashes become %2F, so "/../" inside an
    // id cannot act as path steps.
    EXPECT_EQ(LocalLinks::StorePageUrl("https://s.example/details?id=", "a b&c=/../d"),
              "https://s.example/details?id=a%20b%26c%3D%2F..%2Fd");
}

TEST(LocalLinks, TheOpenerGetsTheAddressAsOneArgumentWithoutAShell) {
    ScopedEnv linksOn("GROUNDBREAK_NO_LINKS", nullptr);
    test::TempDir dir;
    // A stand-in opener that notes its arguments, one line per run.
    const std::string opener = dir.Path("opener");
    const std::string out = dir.Path("arguments.txt");
    // Writes the argument count, a bar and the first argument, so "1|" followed by the full
    // address proves that it arrived in one piece.
    test::TempDir::WriteFile(opener, "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> \"" + out + "\"\n");
    chmod(opener.c_str(), 0755);
    LocalLinks links({.storeUrlTemplate = "https://s.example/{appId}", .opener = opener});

    EXPECT_FALSE(links.OpenUrl("file:///etc/passwd"));
    const std::string pwned = dir.Path("pwned");
    // If a shell read this address, the $(...) or backtick part would run id and create the pwned
    // file, whose absence is checked below.
    const std::string url = "https://x.example/?q=$(id>" + pwned + ")&a=`id>" + pwned + "`;b='c'|x";
    ASSERT_TRUE(links.OpenUrl(url)) << links.LastError();
    // The opener runs detached; wait for its note.
    for (int i = 0; i < 500 && test::TempDir::ReadFile(out).empty(); ++i) {
        // Waits at most 500 times 10 ms, about five seconds; after that the comparison below fails
        // instead of the test hanging.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(test::TempDir::ReadFile(out), "1|" + url + "\n");
    EXPECT_FALSE(fs::exists(pwned));

    // The opener path names no file, so the failed start must come back as false, with the
    // finished store address in the error.
    LocalLinks missing({.storeUrlTemplate = "https://s.example/{appId}", .opener = dir.Path("no-such-opener")});
    EXPECT_FALSE(missing.OpenStorePage("com.gb.game"));
    EXPECT_NE(missing.LastError().find("https://s.example/com.gb.game"), std::string::npos) << missing.LastError();
}

TEST(Links, TheDefaultServiceRecordsAndOpensNothing) {
    StaticState::ResetAll();
    Links::Get().OpenUrl("https://groundbreak.example/more");
    Links::Get().OpenStorePage("com.gb.game");
    using Call = RecordingLinks::Call;
    // The recorder keeps the bare app id, not an address built from a template.
    const std::vector<Call> expected = {{Call::Kind::Url, "https://groundbreak.example/more"},
                                        {Call::Kind::StorePage, "com.gb.game"}};
    EXPECT_EQ(Links::Recorder().calls, expected);
    StaticState::ResetAll();
    EXPECT_TRUE(Links::Recorder().calls.empty());
}

}  // namespace
}  // namespace gb
