/*
 * Feeds argument lists to ParseCommandLine and checks the filled-in line or the error. The parser
 * returns both in one result and does not exit or print, so a test needs no process of its own.
 * One test covers accepted input and defaults, the other the exact wording of refusals.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.hpp"

namespace gb {
namespace {

TEST(CommandLine, AcceptsThePlayFlags) {
    auto r = ParseCommandLine({"play", "--headless", "--level", "3", "--autoplay", "--data-dir", "saves/here"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.line.command, CommandLine::Command::Play);
    EXPECT_TRUE(r.line.headless);
    EXPECT_EQ(r.line.level, 3);
    EXPECT_EQ(r.line.dataDir, "saves/here");
    // No arguments at all means play, so starting the program bare opens the game.
    EXPECT_EQ(ParseCommandLine({}).line.command, CommandLine::Command::Play);
    EXPECT_EQ(ParseCommandLine({"validate", "somewhere"}).line.validateDir, "somewhere");
    EXPECT_EQ(ParseCommandLine({"--screenshot", "a.png", "--frames", "5"}).line.frames, 5);
    EXPECT_EQ(ParseCommandLine({"--version"}).line.command, CommandLine::Command::Version);
    EXPECT_EQ(ParseCommandLine({"icon", "out.png"}).line.iconPath, "out.png");
    // A repeated --press adds to the list in the order given and does not replace the earlier
    // path.
    EXPECT_EQ(ParseCommandLine({"--press", "/A/B", "--press", "/C"}).line.presses, (std::vector<std::string>{"/A/B", "/C"}));
    EXPECT_TRUE(ParseCommandLine({"--debug"}).line.debug);
    EXPECT_FALSE(ParseCommandLine({"play"}).line.debug);  // the developer panels are off by default
}

TEST(CommandLine, RefusesBadFlagsAndValuesWithAMessage) {
    // Options are checked per command: --debug is fine on its own but unknown to "drive". Numbers
    // must use up the whole text, so "3x" is refused and not read as 3, and the level limits are
    // tested just outside, at 0 and 27.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--speed"}, "unknown option \"--speed\""},
        {{"drive", "--debug"}, "unknown option \"--debug\""},
        {{"fly"}, "unknown command \"fly\""},
        {{"--level"}, "--level needs a value"},
        {{"--level", "0"}, "--level needs a level number from 1 to 26, not \"0\""},
        {{"--level", "27"}, "--level needs a level number from 1 to 26, not \"27\""},
        {{"--level", "3x"}, "--level needs a level number from 1 to 26, not \"3x\""},
        {{"--frames", "-1"}, "--frames needs a positive whole number, not \"-1\""},
        {{"--scene", "../etc"}, "--scene needs a scene name, not \"../etc\""},
        {{"--autoplay"}, "--autoplay needs --level N (or --scene FreeMode)"},
        {{"--autoplay", "--scene", "MainMenu"}, "--autoplay needs --level N (or --scene FreeMode)"},
        {{"bench", "--scene", "GamePlay"}, "bench --scene takes FreeMode, the one scene played without a level, not \"GamePlay\""},
        {{"bench", "--scene", "FreeMode", "--all"}, "bench takes --level N, --all or --scene FreeMode, one of them"},
        {{"--size", "big"}, "--size needs WIDTHxHEIGHT, for example 1280x720, not \"big\""},
        {{"icon"}, "icon needs the path of the PNG file to write"},
        {{"--press", "Canvas/Play"}, "--press needs an object path such as /Canvas/Play, not \"Canvas/Play\""},
    };
    for (const auto& [args, message] : cases) {
        // The whole message is compared, so any change of wording must be made here too.
        EXPECT_EQ(ParseCommandLine(args).error, message);
    }
}

}  // namespace
}  // namespace gb
