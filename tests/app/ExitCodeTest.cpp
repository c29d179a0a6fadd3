/*
 * Runs the built game through the shell and checks its exit code, standard output and standard
 * error, then holds README.md and the manual page to the usage text the program prints. The
 * fixture owns a scratch folder: each run redirects both streams into files there, waits for the
 * game to end and reads them back into an Outcome. Runs within one test share the same data
 * folder, so what one leaves behind is there for the next. The two documentation tests start no
 * process and call UsageText directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "app/CommandLine.hpp"
#include "support/TempContent.hpp"

namespace gb {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    // Stays outside the 0 to 255 a process can exit with, so a run that ended by a signal matches
    // no expected code.
    int code = -1;
    std::string out;  ///< standard output
    std::string err;  ///< standard error
};

// A file that is missing or empty gives an empty string, so callers notice a wrong path through
// their own checks on the text.
std::string ReadAll(const fs::path& path) {
    std::stringstream ss;
    ss << std::ifstream(path).rdbuf();
    return ss.str();
}

/// A scratch data folder whose connectivity probe stays on this machine.
class ExitCodes : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(data);
        // The temporary stream closes at the end of this statement, so the settings are on disk
        // before any run starts.
        std::ofstream(data / "remote-settings.json") << R"({"PingAddress": "127.0.0.1"})";
    }
    void TearDown() override { fs::remove_all(scratch); }

    /// Runs the game with `args`, environment assignments `env` in front.
    Outcome Run(const std::string& args, const std::string& env = "") const {
        // Both files lie beside the data folder, not in it, and the shell truncates them on each
        // run, so an Outcome has to be read before the next run starts.
        const fs::path out = scratch / "out.txt", err = scratch / "err.txt";
        // `env` goes in unquoted right after the env command, so it may hold -u options as well as
        // assignments; options must precede SDL_AUDIODRIVER=dummy, as env stops reading options at
        // the first assignment. `args` is also split by the shell, so callers quote the paths in
        // it.
        const std::string cmd = "env " + env + " SDL_AUDIODRIVER=dummy '" GB_BINARY "' " + args + " --data-dir '" +
                                data.string() + "' >'" + out.string() + "' 2>'" + err.string() + "'";
        const int status = std::system(cmd.c_str());
        // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as
        // 512 and WEXITSTATUS turns it back into 2.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out), ReadAll(err)};
    }

    // The process id keeps test processes running side by side out of each other's folders. `data`
    // is initialised from this member, so it must stay declared after it.
    fs::path scratch = fs::temp_directory_path() / ("gb-exit-" + std::to_string(getpid()));
    fs::path data = scratch / "data";
};

// Every command, and both ways of naming the content, ends with the code of the README's table.
TEST_F(ExitCodes, EveryCommandEndsWithTheCodeOfItsOutcome) {
    test::TempContent broken;
    // The scene is well-formed JSON with a component type the game does not know, so the failure
    // comes from the content and not from the parser.
    broken.Write("scenes/Broken.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    const std::string brokenContent = "GROUNDBREAK_CONTENT_DIR='" + broken.Root() + "'";
    const std::string noContent = "GROUNDBREAK_CONTENT_DIR=/nonexistent/content";
    struct Case {
        std::string args;
        std::string env;
        int code;
        std::string says;  ///< on standard error; empty: anything
    };
    // Code 1 stands for work that was started and failed, 2 for a command line or environment that
    // cannot be acted on. So validating the broken folder gives 1, while validating a folder that
    // does not exist gives 2.
    const Case cases[] = {
        {"--help", "", 0, ""},
        {"--version", "", 0, ""},
        {"bench --help", "", 0, ""},
        {"play --headless --frames 3 --scene Demo", "", 0, ""},
        {"validate '" + broken.Root() + "'", "", 1, ""},
        {"play --headless --frames 3 --scene Broken", brokenContent, 1, "unknown component type"},
        {"play --headless --frames 3 --scene Broken --content '" + broken.Root() + "'", "", 1, "unknown component type"},
        {"icon /nonexistent/folder/icon.png", "", 1, "cannot write the icon"},
        {"play --levle 3", "", 2, "unknown option \"--levle\""},
        {"dig", "", 2, "unknown command \"dig\""},
        {"play --headless", "", 2, "--headless needs --frames N or --autoplay"},
        {"validate /nonexistent/content", "", 2, "validate: /nonexistent/content is not a folder"},
        {"play --headless --frames 3 --content /nonexistent/content", "", 2, "--content: /nonexistent/content is not a folder"},
        {"play --headless --frames 3", noContent, 2, "GROUNDBREAK_CONTENT_DIR: /nonexistent/content is not a folder"},
        {"validate", noContent, 2, "GROUNDBREAK_CONTENT_DIR: /nonexistent/content is not a folder"},
        {"bench --level 3", noContent, 2, "GROUNDBREAK_CONTENT_DIR: /nonexistent/content is not a folder"},
        {"play --frames 3 --scene Demo", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", 2,
         "there is no display to open the game window on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env + " " + c.args);
        const Outcome r = Run(c.args, c.env);
        EXPECT_EQ(r.code, c.code) << r.err;
        if (!c.says.empty()) {
            EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        }
    }
    // The display library's own complaint stays out of the terminal, unless --verbose.
    const std::string noDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR";
    const Outcome quiet = Run("play --frames 3 --scene Demo", noDisplay);
    // rfind with position 0 can match at the very start alone, so this is a prefix test: 0 means
    // the message comes first, with nothing printed before it.
    EXPECT_EQ(quiet.err.rfind("groundbreak: there is no display", 0), 0u) << quiet.err;
    EXPECT_EQ(std::count(quiet.err.begin(), quiet.err.end(), '\n'), 1) << quiet.err;
}

// In a window: a run cut by --frames did what it was asked, says where it stopped and keeps
// standard output for its answer; the frame statistics count the frames asked for and go to
// standard error unless --stats asks for them on standard output. The display library's own
// complaints stay out of the terminal.
TEST_F(ExitCodes, AWindowRunCutByFramesSucceedsAndKeepsStandardOutputForItsAnswer) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    // With -a xvfb-run picks a free display number, so parallel runs do not collide; the virtual
    // screen is larger than the 320x180 window asked for below.
    const std::string xvfb = "xvfb-run -a -s '-screen 0 640x360x24' ";
    // Run cannot serve here, because xvfb-run has to stand between the environment assignments and
    // the game's binary.
    auto run = [&](const std::string& args) {
        const fs::path out = scratch / "out.txt", err = scratch / "err.txt";
        const std::string cmd = "env SDL_AUDIODRIVER=dummy " + xvfb + "'" GB_BINARY "' " + args + " --size 320x180 --data-dir '" +
                                data.string() + "' >'" + out.string() + "' 2>'" + err.string() + "'";
        const int status = std::system(cmd.c_str());
        return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out), ReadAll(err)};
    };
    const Outcome pilot = run("play --level 3 --autoplay --frames 20");
    EXPECT_EQ(pilot.code, 0) << pilot.err;
    EXPECT_EQ(pilot.out.rfind("level 3: not ended: step ", 0), 0u) << pilot.out;
    EXPECT_NE(pilot.out.find(": stopped by the frame limit of 20 frames after "), std::string::npos) << pilot.out;
    // One newline means the result line is all there is, so the frame statistics have not slipped
    // into standard output.
    EXPECT_EQ(std::count(pilot.out.begin(), pilot.out.end(), '\n'), 1) << pilot.out;
    EXPECT_NE(pilot.err.find("frames 20, "), std::string::npos) << pilot.err;

    const Outcome plain = run("play --scene Demo --frames 4 --stats");
    EXPECT_EQ(plain.code, 0) << plain.err;
    EXPECT_EQ(plain.out.rfind("frames 4, ", 0), 0u) << plain.out;
    EXPECT_EQ(plain.err, "");
}

// The README's usage block is the program's own --help, so that every command and flag is
// documented as the program has it.
TEST(ReadmeUsage, IsTheOutputOfHelp) {
    const std::string readme = ReadAll(fs::path(GB_SOURCE_DIR) / "README.md");
    const std::string marker = "<!-- the output of `groundbreak --help` -->\n```text\n";
    const size_t start = readme.find(marker);
    // Must be fatal: adding the marker's length to npos would wrap round to a small, wrong offset.
    // An unreadable README.md ends here too.
    ASSERT_NE(start, std::string::npos) << "README.md has no usage block (the line " << marker.substr(0, marker.find('\n'))
                                        << " followed by a ```text block)";
    const size_t begin = start + marker.size();
    // The search starts behind the opening fence, which would otherwise be found as the closing
    // one. The block keeps its last newline, so it has to equal the usage text to the byte.
    const size_t end = readme.find("```", begin);
    ASSERT_NE(end, std::string::npos);
    const std::string documented = readme.substr(begin, end - begin);
    const std::string actual = UsageText();
    if (documented == actual) return;
    std::istringstream a(documented), b(actual);
    std::string lineA, lineB;
    // Counts from 1 and moves on past each equal pair: if the first two lines agree and the third
    // differs, it ends at 3.
    int line = 1;
    while (std::getline(a, lineA) && std::getline(b, lineB) && lineA == lineB) ++line;
    ADD_FAILURE() << "README.md's usage block differs from `groundbreak --help` at line " << line
                  << " of the block:\n  README: " << lineA << "\n  --help: " << lineB
                  << "\nA command or flag was added, changed or removed: paste the output of "
                     "`build/release/groundbreak --help` into the block under \"## Commands and flags\" in README.md "
                     "(and describe the flag in the text there).\nThe full --help:\n"
                  << actual;
}

// The manual page names every flag the program takes, in its own and every command's usage.
TEST(ManualPage, NamesEveryFlag) {
    const std::string page = ReadAll(fs::path(GB_SOURCE_DIR) / "dist" / "groundbreak.6.in");
    std::string usage = UsageText();
    // The list is kept by hand: a new command with a usage of its own must be added here, or flags
    // named just there go unchecked.
    for (const auto command : {CommandLine::Command::Validate, CommandLine::Command::Drive, CommandLine::Command::Bench,
                               CommandLine::Command::Format, CommandLine::Command::Icon}) {
        usage += UsageText(command);
    }
    std::set<std::string> missing;
    for (size_t at = usage.find("--"); at != std::string::npos; at = usage.find("--", at + 2)) {
        // Takes letters, digits and hyphens after the two dashes, so "--data-dir DIR" yields
        // "--data-dir".
        size_t end = at + 2;
        while (end < usage.size() && (std::isalnum(static_cast<unsigned char>(usage[end])) || usage[end] == '-')) ++end;
        const std::string flag = usage.substr(at, end - at);
        // troff writes a hyphen as "\-".
        std::string escaped;
        // "--data-dir" becomes "\-\-data\-dir", the form looked up in the page.
        for (const char c : flag) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
        // A length of 2 is a bare "--" with no name after it, which is no flag. The set reports a
        // flag once even if several usages name it.
        if (flag.size() > 2 && page.find(escaped) == std::string::npos) missing.insert(flag);
    }
    std::string list;
    for (const auto& f : missing) list += " " + f;
    EXPECT_TRUE(missing.empty()) << "dist/groundbreak.6.in does not describe" << list
                                 << ": add each under OPTIONS, in the section of its command";
}

}  // namespace
}  // namespace gb
