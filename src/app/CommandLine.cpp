/*
 * Turns the program's arguments into a CommandLine and builds the usage and version texts.
 * ParseCommandLine first takes an optional command word and its operand, then reads the options
 * from left to right, and last checks which options go together. The first fault ends the parsing
 * and comes back as the error beside whatever was read so far, so a caller must look at the error
 * before using the line. Limits such as the level range stand both in the parser and in the usage
 * texts and must be changed together.
 */
#include "app/CommandLine.hpp"

#include <charconv>

#include "game/core/SceneNames.hpp"

namespace gb {
namespace {

// Accepts the text only if the whole of it is a number in range: from_chars stops at the first
// character it cannot use, so for "12a" ptr falls short of end. Empty text, a leading space or
// plus sign and a number too big for int fail too. On failure out keeps its old value.
bool ParseInt(const std::string& text, int minValue, int maxValue, int& out) {
    int v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || ptr != end || v < minValue || v > maxValue) return false;
    out = v;
    return true;
}

}  // namespace

std::string VersionText() { return std::string("groundbreak ") + GB_VERSION; }

// Appended to the option list of each usage text, so an option that every command takes is
// described once, here.
constexpr const char* kCommonOptions =
    "  --data-dir DIR     keep settings, screenshots and logs in DIR\n"
    "  --content DIR      read the game's content from DIR\n"
    "  --verbose          also print the debug lines of the log (on standard error)\n"
    "  --help             show this text\n"
    "  --version          show the version\n";

std::string UsageText() {
    return std::string(
               "usage: groundbreak [play] [options]\n"
               "       groundbreak validate [DIR]\n"
               "       groundbreak drive [--data-dir DIR]\n"
               "       groundbreak bench [--level N | --all]\n"
               "       groundbreak icon PATH    write the application icon (PNG)\n"
               "       groundbreak COMMAND --help\n"
               "       groundbreak --version\n"
               "\n"
               "play options:\n"
               "  --headless         run the frame loop without a window (with --frames or --autoplay)\n"
               "  --fullscreen       open the window full screen\n"
               "  --scene NAME       start with the named scene\n"
               "  --level N          play level N (1-26): as if it was chosen on the level screen\n"
               "  --autoplay         let the pilot play the level (with --level), or the free mode's plan\n"
               "                     (with --scene FreeMode)\n"
               "  --screenshot PATH  render, write a PNG to PATH and exit (with --frames)\n"
               "  --frames N         frames to run before the screenshot or exit (with --autoplay in a\n"
               "                     window: the pilot stops there)\n"
               "  --press PATH       press the button at PATH after the first frame (repeatable)\n"
               "  --size WxH         window size (default 1280x720)\n"
               "  --debug            add the developer panels: F1 shows the ad test panel\n") +
           kCommonOptions +
           "\n"
           "The content folder is --content DIR, else $GROUNDBREAK_CONTENT_DIR, else the content\n"
           "folder installed next to the program.\n";
}

// Play, Help, Version and Icon have no text of their own and get the general one. The cases are
// written out without a default, so a compiler that checks switches over enums can point out a new
// command.
std::string UsageText(CommandLine::Command command) {
    switch (command) {
        case CommandLine::Command::Validate:
            return std::string(
                       "usage: groundbreak validate [DIR] [options]\n"
                       "\n"
                       "Checks every content file under DIR (default: the game's content folder) and\n"
                       "prints one line per fault on standard output: \"file: /json/pointer: reason\".\n"
                       "Exit code 0 when every file is sound, 1 on any fault.\n"
                       "\n"
                       "options:\n") +
                   kCommonOptions;
        case CommandLine::Command::Drive:
            return std::string(
                       "usage: groundbreak drive [options]\n"
                       "\n"
                       "The automation driver: reads one JSON command per line on standard input and\n"
                       "writes one JSON answer per line on standard output; log lines go to standard\n"
                       "error. Send {\"cmd\": \"quit\"} or close the input to end. See docs/automation.md.\n"
                       "Several drivers may share a data folder; a running game may not.\n"
                       "\n"
                       "options:\n") +
                   kCommonOptions;
        case CommandLine::Command::Bench:
            return std::string(
                       "usage: groundbreak bench [--level N | --all | --scene FreeMode] [options]\n"
                       "\n"
                       "Measures the headless simulation speed under autoplay of level 3, of level N,\n"
                       "of every built level, or of the free mode under its plan, and prints a table:\n"
                       "load time, frames, seconds of\n"
                       "play and the speed as a multiple of real time at 60 frames per second. It runs\n"
                       "on a temporary data folder and never touches the player's progress.\n"
                       "\n"
                       "options:\n"
                       "  --level N          bench level N (1-26)\n"
                       "  --all              bench every built level (content/levels/LevelNN.json)\n"
                       "  --scene FreeMode   bench the free mode under its plan\n") +
                   kCommonOptions;
        case CommandLine::Command::Play:
        case CommandLine::Command::Help:
        case CommandLine::Command::Version:
        case CommandLine::Command::Icon:
            break;
    }
    return UsageText();
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine r;
    CommandLine& c = r.line;
    size_t i = 0;
    // A first word without a dash is the command. With an option first, or no arguments, the
    // command keeps its default and i stays at 0 for the loop below.
    if (i < args.size() && !args[i].empty() && args[i][0] != '-') {
        const std::string& cmd = args[i];
        if (cmd == "play") c.command = CommandLine::Command::Play;
        else if (cmd == "validate") c.command = CommandLine::Command::Validate;
        else if (cmd == "drive") c.command = CommandLine::Command::Drive;
        else if (cmd == "bench") c.command = CommandLine::Command::Bench;
        else if (cmd == "help") c.command = CommandLine::Command::Help;
        else if (cmd == "icon") c.command = CommandLine::Command::Icon;
        else return {c, "unknown command \"" + cmd + "\""};
        ++i;
    }
    // Only the word straight after the command is taken as the folder. In "validate --verbose DIR"
    // the loop below meets DIR and reports an unknown option.
    if (c.command == CommandLine::Command::Validate && i < args.size() && args[i][0] != '-') {
        c.validateDir = args[i++];
    }
    // The path is required and consumed here, so the options start after it.
    if (c.command == CommandLine::Command::Icon) {
        if (i >= args.size() || args[i].empty()) return {c, "icon needs the path of the PNG file to write"};
        c.iconPath = args[i++];
    }
    // Moves i onto the value, and the loop's own step then passes it. The next word is taken
    // whatever it looks like, even with a leading dash. When the value is missing the fault is
    // already in r, so callers just return r.
    auto value = [&](const std::string& flag, std::string& out) -> bool {
        if (i + 1 >= args.size()) {
            r.error = flag + " needs a value";
            return false;
        }
        out = args[++i];
        return true;
    };
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        if (a == "--help" || a == "-h") {
            // The command is noted before it is overwritten, so "bench --help" gives helpFor
            // Bench; a second --help finds Help and leaves that alone. The loop goes on, so a
            // faulty option after --help is still reported.
            if (c.command != CommandLine::Command::Help) c.helpFor = c.command;
            c.command = CommandLine::Command::Help;
        } else if (a == "--version") {
            c.command = CommandLine::Command::Version;
        } else if (a == "--verbose") {
            c.verbose = true;
        } else if (a == "--content") {
            if (!value(a, v)) return r;
            if (v.empty()) return {c, "--content needs a folder"};
            c.contentDir = v;
        } else if (a == "--headless") {
            c.headless = true;
        } else if (a == "--debug" && c.command == CommandLine::Command::Play) {
            // Outside play this flag falls through to the unknown option fault, as --all does
            // outside bench.
            c.debug = true;
        } else if (a == "--fullscreen") {
            c.fullscreen = true;
        } else if (a == "--autoplay") {
            c.autoplay = true;
        } else if (a == "--all" && c.command == CommandLine::Command::Bench) {
            c.allLevels = true;
        } else if (a == "--data-dir") {
            if (!value(a, v)) return r;
            if (v.empty()) return {c, "--data-dir needs a folder"};
            c.dataDir = v;
        } else if (a == "--scene") {
            if (!value(a, v)) return r;
            // A bare name is wanted: "a/b" and ".." are both refused.
            if (v.empty() || v.find('/') != std::string::npos || v.find("..") != std::string::npos) {
                return {c, "--scene needs a scene name, not \"" + v + "\""};
            }
            c.scene = v;
        } else if (a == "--level") {
            if (!value(a, v)) return r;
            int n = 0;
            if (!ParseInt(v, 1, 26, n)) return {c, "--level needs a level number from 1 to 26, not \"" + v + "\""};
            c.level = n;
        } else if (a == "--press") {
            if (!value(a, v)) return r;
            if (v.empty() || v[0] != '/') return {c, "--press needs an object path such as /Canvas/Play, not \"" + v + "\""};
            // Repeats add to the list in the order given, while the other options with a value
            // keep only the last one.
            c.presses.push_back(v);
        } else if (a == "--screenshot") {
            if (!value(a, v)) return r;
            if (v.empty()) return {c, "--screenshot needs a file path"};
            c.screenshot = v;
        } else if (a == "--frames") {
            if (!value(a, v)) return r;
            int n = 0;
            // The lower bound refuses 0, so a frame count that is present is at least 1.
            if (!ParseInt(v, 1, 10'000'000, n)) return {c, "--frames needs a positive whole number, not \"" + v + "\""};
            c.frames = n;
        } else if (a == "--size") {
            if (!value(a, v)) return r;
            const size_t x = v.find('x');
            int w = 0, h = 0;
            // "1280x720" splits at index 4 into 1280 and 720; in "1280x720x2" the second part is
            // "720x2" and fails. The missing x is tested first, as x + 1 would then wrap round to
            // 0. The size is stored only once both parts have passed.
            if (x == std::string::npos || !ParseInt(v.substr(0, x), 160, 16384, w) ||
                !ParseInt(v.substr(x + 1), 120, 16384, h)) {
                return {c, "--size needs WIDTHxHEIGHT, for example 1280x720, not \"" + v + "\""};
            }
            c.width = w;
            c.height = h;
        } else {
            return {c, "unknown option \"" + a + "\""};
        }
    }
    // Help and version skip the checks below, so "--autoplay --help" gives the help instead of a
    // fault about the missing level.
    if (c.command == CommandLine::Command::Help || c.command == CommandLine::Command::Version) return r;
    const bool freeMode = c.scene && *c.scene == kFreeModeScene;
    if (c.autoplay && !c.level && !freeMode) return {c, "--autoplay needs --level N (or --scene FreeMode)"};
    // Bench with a scene is settled here, ahead of the general checks, so that adding --level or
    // --all gets the message naming bench's own three choices.
    if (c.command == CommandLine::Command::Bench && c.scene) {
        if (!freeMode) return {c, "bench --scene takes FreeMode, the one scene played without a level, not \"" + *c.scene + "\""};
        if (c.level || c.allLevels) return {c, "bench takes --level N, --all or --scene FreeMode, one of them"};
        return r;
    }
    // Only bench can set allLevels, so the message can name that command.
    if (c.allLevels && c.level) return {c, "bench takes --level N or --all, not both"};
    // Nobody plays a headless run, so it would never end on its own.
    if (c.command == CommandLine::Command::Play && c.headless && !c.frames && !c.autoplay) {
        return {c, "--headless needs --frames N or --autoplay: without a player the run would never end"};
    }
    if (c.screenshot && c.headless) return {c, "--screenshot needs a window; leave out --headless"};
    // This also stops "--autoplay --level 3 --scene FreeMode", which passes the autoplay check
    // because either a level or the free mode satisfies it.
    if (c.level && c.scene) return {c, "--level starts the gameplay scene; leave out --scene"};
    return r;
}

}  // namespace gb
