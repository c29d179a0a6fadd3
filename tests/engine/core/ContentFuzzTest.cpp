/*
 * Feeds randomly damaged input to the content loader and the command driver and checks that the
 * answers keep their form. Mutator makes the damage from one seeded random stream, which the tests
 * also draw on to choose their starting text. The fixture copies the shipped content into a
 * temporary folder and collects the smaller files as seeds. One test loads mutated files, one
 * sends mutated command lines, and one runs random bytes as commands against the shipped scenes.
 * Within a test the engine is shared by the cases, so state left by one case is there for the
 * next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "app/Driver.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "support/FuzzCases.hpp"
#include "support/TempContent.hpp"

namespace gb {
namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
// GCC and MSVC define this macro when AddressSanitizer is on. Instrumented code runs slower, so
// these counts are smaller, for example 20 cases a scene where the plain build runs 100.
constexpr int kContentCases = 800;
constexpr int kDriverCases = 3000;
constexpr int kSceneCasesPerScene = 20;
#else
constexpr int kContentCases = 2000;
constexpr int kDriverCases = 6000;
constexpr int kSceneCasesPerScene = 100;
#endif
constexpr size_t kLargestSeed = 16 * 1024;  // bytes; the big scenes would make each case slow
constexpr uint32_t kSeed = 16;              // fixed, so a failure repeats

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// Changes the bytes as a hostile or careless author might: flips, cuts, doubled stretches,
/// and tokens that have broken loaders before (huge and negative numbers, deep nesting, long
/// names, self-including templates, repeated keys, bad UTF-8).
class Mutator {
public:
    // The same seed gives the same cases as long as the order of Pick calls stays the same; an
    // extra draw anywhere shifts what follows it. The mapping inside uniform_int_distribution is
    // left to the standard library, so another library may produce other cases.
    explicit Mutator(uint32_t seed) : random(seed) {}

    // Applies one to three random edits to its own copy of the text. The result need not be valid
    // JSON and can even be empty, when the last round erases what was left.
    std::string Mutate(std::string text) {
        const int rounds = 1 + Pick(3);
        for (int r = 0; r < rounds; ++r) {
            // An earlier round may have erased everything, and the edits below index text[at],
            // which needs at least one character.
            if (text.empty()) text = "{}";
            const size_t at = static_cast<size_t>(Pick(static_cast<int>(text.size())));
            switch (Pick(7)) {
                case 0: text[at] = static_cast<char>(Pick(256)); break;
                // The length is 0 to 31 and erase stops at the end of the text, so a cut near the
                // end is shorter and a length of 0 changes nothing.
                case 1: text.erase(at, static_cast<size_t>(Pick(32))); break;
                case 2: text.insert(at, text.substr(at, static_cast<size_t>(Pick(64)))); break;
                case 3: text.insert(at, Token()); break;
                case 4: ReplaceNumber(text, at); break;
                case 5: ReplaceString(text, at); break;
                // The literal holds 11 characters that matter to JSON syntax. Pick(11) gives 0 to
                // 10, so the terminating null is not chosen; the number must follow the literal's
                // length.
                default: text.insert(at, 1, "{}[],:\"0-e."[Pick(11)]); break;
            }
        }
        return text;
    }

    // Returns a number from 0 to n - 1. The distribution needs its lower bound not above its upper
    // one, so an n of 0 or less gives 0 without drawing from the stream.
    int Pick(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random); }

private:
    // Values at the edges of number types: 1e400 is beyond a double and 1e39 beyond a float,
    // 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits, 18446744073709551616 is 2^64, and NaN
    // is not JSON.
    static constexpr const char* kNumbers[] = {"1e400", "-1e400", "2e9", "-2e9", "4294967297", "-0", "1e39",
                                               "0", "-1", "1e-400", "18446744073709551616", "3.5", "NaN"};

    std::string Token() {
        static const std::string kTokens[] = {
            "\"template\": \"FuzzCopy\", ",
            "\"children\": [{\"name\": \"c\"}], ",
            "\"name\": \"dup\", \"name\": \"dup\", ",
            std::string(300, 'n'),
            "\xff\xfe\xc3",
            std::string(200, '[') + std::string(200, ']'),
            "{\"repeat\": {\"template\": \"Cone\", \"grid\": [1000, 1000], \"spacing\": 1}}",
            "\"scale\": [0, 0, 0], ",
            "\"components\": [{\"type\": \"ParticleSystem\", \"maxParticles\": 2000000000, \"burstCount\": 2000000000}], ",
            "\"components\": [{\"type\": \"Rigidbody\", \"mass\": -5}], ",
        };
        return kTokens[Pick(static_cast<int>(std::size(kTokens)))];
    }
    // Replaces the run of number characters that starts at the first digit at or after from. The
    // start may fall inside a number: in "[12, 3]" with from 2 just the "2" goes, and "1e400"
    // makes it "[11e400, 3]".
    void ReplaceNumber(std::string& text, size_t from) {
        const size_t at = text.find_first_of("0123456789", from);
        if (at == std::string::npos) return;
        const size_t end = text.find_first_not_of("0123456789.eE+-", at);
        text.replace(at, (end == std::string::npos ? text.size() : end) - at, kNumbers[Pick(static_cast<int>(std::size(kNumbers)))]);
    }
    // Replaces what stands between the next two quotes. The first of them may close a string, so
    // structure can be overwritten too: {"a": "b"} with from 3 and "Cone" becomes {"a"Cone"b"}.
    void ReplaceString(std::string& text, size_t from) {
        const size_t open = text.find('"', from);
        if (open == std::string::npos) return;
        const size_t close = text.find('"', open + 1);
        if (close == std::string::npos) return;
        static const char* kStrings[] = {"", "../scenes/Demo", "/", "FuzzCopy", "Cone", "\\u0000", "MainMenu"};
        text.replace(open + 1, close - open - 1, kStrings[Pick(static_cast<int>(std::size(kStrings)))]);
    }

    std::mt19937 random;
};

// Gives a test a private copy of the content to write into and a sorted list of seed texts. Static
// state is reset before and after, so nothing carries over between tests.
class ContentFuzzTest : public ::testing::Test {
protected:
    void SetUp() override {
        StaticState::ResetAll();
        Debug::SetQuiet(true);
        // The shipped content, so that copies of shipped templates resolve.
        fs::copy(GB_CONTENT_DIR, content.Root(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        for (const char* folder : {"scenes", "prefabs", "levels"}) {
            for (const auto& e : fs::directory_iterator(fs::path(GB_CONTENT_DIR) / folder)) {
                if (e.path().extension() == ".json" && e.file_size() <= kLargestSeed) seeds.push_back(ReadFile(e.path()));
            }
        }
        std::sort(seeds.begin(), seeds.end());  // the directory order is not fixed
    }
    void TearDown() override { StaticState::ResetAll(); }

    test::TempContent content;
    std::vector<std::string> seeds;
};

// A mutated file may still load, which is no failure. What is required is that no exception
// escapes and that a refusal says where the fault lies.
TEST_F(ContentFuzzTest, MutatedContentFilesAreRefusedWithAMessageAndNeverCrash) {
    ASSERT_GE(seeds.size(), 10u);
    Engine engine({content.Root()});
    Mutator mutator(kSeed);
    int refused = 0;
    for (int n = 0; n < kContentCases; ++n) {
        // The seed text is chosen by the mutator as well, so a case depends on the draws of the
        // cases before it and cannot be repeated by its number alone.
        const std::string input = mutator.Mutate(seeds[static_cast<size_t>(mutator.Pick(static_cast<int>(seeds.size())))]);
        std::string error;
        ASSERT_NO_THROW(error = test::LoadContentCase(engine, content.Root(), input)) << "case " << n << ":\n" << input;
        if (error.empty()) continue;
        ++refused;
        // Every refusal names the file at fault and a JSON pointer in it.
        EXPECT_NE(error.find(".json: /"), std::string::npos) << "case " << n << ": " << error;
    }
    // With 2000 cases more than 500 must be refused; a lower figure would mean that the edits
    // mostly leave the files loadable.
    EXPECT_GT(refused, kContentCases / 4);  // the mutations do reach the checks
}

// The answer may report success or failure. The check is on its form: one JSON object with a
// boolean "ok".
TEST_F(ContentFuzzTest, MutatedDriverLinesAlwaysGetOneJsonAnswer) {
    const std::string lines[] = {
        R"({"cmd":"get","key":"Cash","type":"int","default":3})",
        R"({"cmd":"set","key":"Cash","int":5})",
        R"({"cmd":"set","key":"sound","float":0.5})",
        R"({"cmd":"set","key":"name","string":"x"})",
        R"({"cmd":"frames","n":2})",
        R"({"cmd":"seconds","s":0.05})",
        R"({"cmd":"dt","dt":0.02})",
        R"({"cmd":"read","path":"/Hub"})",
        R"({"cmd":"field","path":"/Hub","component":"GamePlayScript","field":"count"})",
        R"({"cmd":"field","path":"/Hub","component":"GamePlayScript","field":"currentTime","value":3})",
        R"({"cmd":"find","tag":"park"})",
        R"({"cmd":"find","type":"VehicleController"})",
        R"({"cmd":"press","path":"/Canvas/Start"})",
        R"({"cmd":"slider","path":"/Canvas/S","value":0.5})",
        R"({"cmd":"hold","button":"throttle","down":true})",
        R"({"cmd":"key","key":"W","down":false})",
        R"({"cmd":"call","path":"/Hub","component":"GamePlayScript","method":"ShowText","arg":"hi"})",
        R"({"cmd":"nope"})",
    };
    Engine engine({content.Root()});
    Driver driver(engine);
    Mutator mutator(kSeed);
    for (int n = 0; n < kDriverCases; ++n) {
        std::string line = mutator.Mutate(lines[mutator.Pick(static_cast<int>(std::size(lines)))]);
        // A random byte can be a newline, which would break the command in two.
        line.erase(std::remove(line.begin(), line.end(), '\n'), line.end());
        // Commands that load scenes or play whole levels are left out: they are slow, not unsafe.
        if (line.find("\"level\"") != std::string::npos || line.find("\"load\"") != std::string::npos ||
            line.find("\"autoplay\"") != std::string::npos) {
            continue;
        }
        std::string answer;
        ASSERT_NO_THROW(answer = test::DriverCase(driver, line)) << "case " << n << ": " << line;
        // With exceptions turned off, a malformed answer parses to a discarded value. That is not
        // an object, so the check below fails with the command line in its message.
        const Json parsed = Json::parse(answer, nullptr, false);
        // The order matters: reading a missing key through a const Json is undefined, so contains
        // has to come before the lookup.
        ASSERT_TRUE(parsed.is_object() && parsed.contains("ok") && parsed["ok"].is_boolean())
            << "case " << n << ": " << line << " -> " << answer;
    }
}

// Random field writes and method calls on what the real scenes hold (the libFuzzer target's
// scene inputs, drawn here from a fixed seed): every answer keeps the protocol and no step
// crashes, with the sanitizers watching in their build.
TEST_F(ContentFuzzTest, RandomWritesAndCallsInLoadedScenesNeverCrashAStep) {
    Engine engine({GB_CONTENT_DIR});
    Driver driver(engine);
    Mutator mutator(kSeed);
    int loaded = -1;
    for (size_t scene = 0; scene < std::size(test::kFuzzScenes); ++scene) {
        for (int n = 0; n < kSceneCasesPerScene; ++n) {
            // The first byte is the scene's index and 80 random bytes follow, 81 in all.
            std::string bytes(1, static_cast<char>(scene));
            for (int b = 0; b < 5 * 16; ++b) bytes += static_cast<char>(mutator.Pick(256));
            ASSERT_TRUE(test::DriverSceneCase(engine, driver, bytes, loaded)) << "scene " << scene << ", case " << n;
        }
    }
}

}  // namespace
}  // namespace gb
