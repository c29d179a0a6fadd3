/*
 * Checks how a list of arguments becomes either a parsed command line or one exact error message.
 * The calls pass the arguments as a user would type them after the program name, then read fields
 * of the result's line or compare its error. Accepted lines, refused lines and requests for help
 * are tested apart, and the usage text is checked against the same level count that the range
 * messages use. The paths in the cases are only compared as text, so no scene, recording or image
 * has to exist.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "app/CommandLine.hpp"
#include "app/Session.hpp"

namespace gb {
namespace {

TEST(CommandLine, AcceptsThePlayFlags) {
    // Several flags in one line, some with a value and some without: a flag that took too many or
    // too few arguments would shift the ones after it. The assertion stops the test here, printing
    // the parser's message, before fields of a refused line are read.
    auto r = ParseCommandLine({"play", "--headless", "--level", "3", "--autoplay", "--data-dir", "saves/here"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.line.command, CommandLine::Command::Play);
    EXPECT_TRUE(r.line.headless);
    EXPECT_EQ(r.line.level, 3);
    EXPECT_EQ(r.line.dataDir, "saves/here");
    // With no arguments at all the command is Play, which is why the lines below may start
    // straight with a flag. These short checks do not look at ok(), so a failure prints the
    // field's value and not the parser's message.
    EXPECT_EQ(ParseCommandLine({}).line.command, CommandLine::Command::Play);
    EXPECT_EQ(ParseCommandLine({"validate", "somewhere"}).line.validateDir, "somewhere");
    EXPECT_EQ(ParseCommandLine({"--screenshot", "a.png", "--frames", "5"}).line.frames, 5);
    EXPECT_EQ(ParseCommandLine({"--version"}).line.command, CommandLine::Command::Version);
    EXPECT_EQ(ParseCommandLine({"icon", "out.png"}).line.iconPath, "out.png");
    // A repeated --press adds to the list and keeps the order given. The expected vector stands in
    // its own parentheses because the macro would otherwise split it at the comma.
    EXPECT_EQ(ParseCommandLine({"--press", "/A/B", "--press", "/C"}).line.presses, (std::vector<std::string>{"/A/B", "/C"}));
    EXPECT_TRUE(ParseCommandLine({"--debug"}).line.debug);
    EXPECT_FALSE(ParseCommandLine({"play"}).line.debug);  // the developer panels are off by default
    EXPECT_TRUE(ParseCommandLine({"--offline"}).line.offline);
    EXPECT_TRUE(ParseCommandLine({"drive", "--network"}).line.network);
    EXPECT_FALSE(ParseCommandLine({"drive"}).line.network);  // a session sends nothing by default
    EXPECT_EQ(ParseCommandLine({"--level", "3", "--autoplay", "--input", "keys"}).line.input, "keys");
    // bench takes --input without --autoplay, while a play line with --input alone is refused in
    // the next test.
    EXPECT_EQ(ParseCommandLine({"bench", "--input", "pad"}).line.input, "pad");
    EXPECT_EQ(ParseCommandLine({"--headless", "--replay", "r.txt"}).line.replay, "r.txt");
    EXPECT_EQ(ParseCommandLine({"play"}).line.antialias, "auto");
    EXPECT_EQ(ParseCommandLine({"--antialias", "filter"}).line.antialias, "filter");
}

TEST(CommandLine, RefusesBadFlagsAndValuesWithAMessage) {
    // Each row pairs the arguments with the whole message, so a change of wording fails too. The
    // level rows use 0 and kLevelCount + 1, the values just outside the range, and "3x", a number
    // with text after it. Some rows refuse for one command a flag that another takes: --debug
    // belongs to play and not to drive, --network the other way round.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--turbo"}, "unknown option \"--turbo\""},
        {{"drive", "--debug"}, "unknown option \"--debug\""},
        {{"play", "--network"}, "unknown option \"--network\""},
        {{"fly"}, "unknown command \"fly\""},
        {{"--level"}, "--level needs a value"},
        {{"--level", "0"}, fmt::format("--level needs a level number from 1 to {}, not \"0\"", kLevelCount)},
        {{"--level", std::to_string(kLevelCount + 1)},
         fmt::format("--level needs a level number from 1 to {0}, not \"{1}\"", kLevelCount, kLevelCount + 1)},
        {{"bench", "--level", "3x"}, fmt::format("--level needs a level number from 1 to {}, not \"3x\"", kLevelCount)},
        {{"play", "extra"}, "unexpected argument \"extra\""},
        {{"validate", "a", "b"}, "unexpected argument \"b\""},
        {{"bench", "--headless"}, "unknown option \"--headless\""},
        {{"help", "fly"}, "unknown command \"fly\""},
        {{"--frames", "-1"}, "--frames needs a positive whole number, not \"-1\""},
        {{"--scene", "../etc"}, "--scene needs a scene name, not \"../etc\""},
        {{"--autoplay"}, "--autoplay needs --level N (or --scene FreeMode)"},
        {{"--autoplay", "--scene", "MainMenu"}, "--autoplay needs --level N (or --scene FreeMode)"},
        {{"bench", "--scene", "GamePlay"}, "bench --scene takes FreeMode, the one scene played without a level, not \"GamePlay\""},
        {{"bench", "--scene", "FreeMode", "--all"}, "bench takes --level N, --all or --scene FreeMode, one of them"},
        {{"--antialias", "blur"}, "--antialias takes auto, multisample, filter or off, not \"blur\""},
        {{"--size", "big"}, "--size needs WIDTHxHEIGHT, for example 1280x720, not \"big\""},
        {{"icon"}, "icon needs the path of the PNG file to write"},
        {{"icon", ""}, "icon needs the path of the PNG file to write"},
        {{"--press", "Canvas/Play"}, "--press needs an object path such as /Canvas/Play, not \"Canvas/Play\""},
        {{"--level", "3", "--autoplay", "--input", "mouse"}, "--input takes touch, keys or pad, not \"mouse\""},
        {{"--level", "3", "--input", "keys"}, "--input is how the pilot plays: give it with --autoplay"},
        {{"--replay", "r.txt", "--level", "3"},
         "--replay plays a recording as it was: leave out --level, --scene, --autoplay, --record, --press and --frames"},
        {{"--record", "r.txt", "--press", "/Canvas/Play"}, "--record starts from a plain start: leave out --press and --debug"},
        {{"--level", "3", "--autoplay", "--speed", "0"}, "--speed needs a whole number from 1 to 1000, not \"0\""},
        {{"--level", "3", "--speed", "4"}, "--speed is how fast the pilot or a replay plays: give it with --autoplay or --replay"},
        {{"--replay", "r.txt", "--headless", "--speed", "4"},
         "--speed is for a window (headless runs draw nothing): leave out --headless"},
    };
    // A mismatch does not stop the loop, so one run reports each wrong row; the expected message
    // in the output points to the row, though a few rows share one.
    for (const auto& [args, message] : cases) {
        EXPECT_EQ(ParseCommandLine(args).error, message);
    }
}

// --help anywhere asks for the usage of the command named first, and nothing else is done: a
// command's argument is not taken for a file to write.
TEST(CommandLine, HelpAnywhereShowsTheUsageOfTheCommand) {
    using Command = CommandLine::Command;
    // Help wins over other complaints: "icon --help" lacks the path that icon otherwise insists
    // on, yet it parses. With no command named, helpFor is Play.
    const std::vector<std::pair<std::vector<std::string>, Command>> cases = {
        {{"icon", "--help"}, Command::Icon},
        {{"icon", "out.png", "-h"}, Command::Icon},
        {{"validate", "--verbose", "--help"}, Command::Validate},
        {{"bench", "--level", "4", "--help"}, Command::Bench},
        {{"help", "drive"}, Command::Drive},
        {{"--help"}, Command::Play},
    };
    for (const auto& [args, command] : cases) {
        const ParsedCommandLine r = ParseCommandLine(args);
        ASSERT_TRUE(r.ok()) << args[0] << ": " << r.error;
        EXPECT_EQ(r.line.command, Command::Help) << args[0];
        EXPECT_EQ(r.line.helpFor, command) << args[0];
    }
    // rfind with position 0 can match only at the start, so this is a test for a prefix.
    EXPECT_EQ(UsageText(Command::Icon).rfind("usage: groundbreak icon PATH", 0), 0u);
    // Each command's usage lists its own flags and the common ones, with the level range.
    const std::string bench = UsageText(Command::Bench);
    // The run of spaces is part of the check, as it keeps the descriptions in one column.
    EXPECT_NE(bench.find(fmt::format("--level N          bench level N (1-{})", kLevelCount)), std::string::npos) << bench;
    EXPECT_NE(bench.find("  --data-dir DIR     keep settings"), std::string::npos) << bench;
    EXPECT_EQ(bench.find("--headless"), std::string::npos) << bench;
    // The 21 spaces put a continued line under the descriptions: two of indent, 14 for "--data-dir
    // DIR" and five more make the same 21.
    EXPECT_NE(UsageText().find("                     (with --scene FreeMode)\n"), std::string::npos) << UsageText();
}

}  // namespace
}  // namespace gb
